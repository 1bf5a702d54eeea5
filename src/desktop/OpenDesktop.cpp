/*
 * Reads the environment into SessionFacts and builds the backend for a chosen kind. Unset and
 * empty variables count alike throughout. The KDE backend gets the user folder from the facts, the
 * system folders from $XDG_CONFIG_DIRS, the locale from the environment and the session bus
 * notifier; GNOME and X11 come from their own factories. DesktopKind::None, and any kind the
 * switch does not handle, get an UnavailableBackend with Reason::NoDesktop.
 */
#include "desktop/OpenDesktop.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "desktop/GSettingsBackend.h"
#include "desktop/KdeBackend.h"
#include "desktop/SessionBusNames.h"
#include "desktop/UnavailableBackend.h"
#include "desktop/X11PointerBackend.h"

namespace kqm::desktop {

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    // Unset and empty both give "", so callers test only for empty.
    return value ? value : "";
}

/// $XDG_CONFIG_DIRS as KDE reads it: folders separated by ':', /etc/xdg when unset or empty.
std::vector<std::filesystem::path> configDirs() {
    const std::string dirs = environment("XDG_CONFIG_DIRS");
    std::vector<std::filesystem::path> folders;
    // Running while start <= size takes the piece after the last ':' too; empty pieces are
    // skipped: "/a::/b:" gives "/a" and "/b", and "" gives nothing, so /etc/xdg.
    for (std::size_t start = 0; start <= dirs.size();) {
        const auto end = std::min(dirs.find(':', start), dirs.size());
        if (end > start) folders.emplace_back(dirs.substr(start, end - start));
        start = end + 1;
    }
    if (folders.empty()) folders.emplace_back("/etc/xdg");
    return folders;
}

std::string configHome() {
    // An empty XDG_CONFIG_HOME counts as unset; without HOME this gives "/.config".
    if (auto home = environment("XDG_CONFIG_HOME"); !home.empty()) return home;
    return environment("HOME") + "/.config";
}

}  // namespace

SessionFacts probeSession() {
    SessionFacts facts;
    facts.currentDesktop = environment("XDG_CURRENT_DESKTOP");
    facts.x11Display = !environment("DISPLAY").empty();
    // Either a session type of "wayland" or a set WAYLAND_DISPLAY marks Wayland, even when DISPLAY
    // is set too.
    facts.wayland = environment("XDG_SESSION_TYPE") == "wayland" || !environment("WAYLAND_DISPLAY").empty();
    facts.configHome = configHome();
    facts.busNames = sessionBusNames();
    return facts;
}

std::unique_ptr<DesktopBackend> openDesktopBackend(DesktopKind kind, const SessionFacts& facts) {
    switch (kind) {
        case DesktopKind::Gnome: return makeGSettingsBackend();
        case DesktopKind::Kde:
            // The facts' configHome is the user folder, the only one the KDE backend writes.
            return std::make_unique<KdeBackend>(KdeFolders{facts.configHome, configDirs()},
                                                KConfigLocale::fromEnvironment(std::getenv), facts.wayland,
                                                makeSessionBusNotifier());
        case DesktopKind::X11: return makeX11PointerBackend();
        case DesktopKind::None: break;
    }
    // DesktopKind::None leaves the switch here, as does any value the switch lacks.
    return std::make_unique<UnavailableBackend>(DesktopKind::None, Reason::NoDesktop);
}

}  // namespace kqm::desktop
