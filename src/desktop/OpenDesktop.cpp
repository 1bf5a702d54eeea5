#include "desktop/OpenDesktop.h"

#include <cstdlib>
#include <string>

#include "desktop/GSettingsBackend.h"
#include "desktop/KdeBackend.h"
#include "desktop/SessionBusNames.h"
#include "desktop/UnavailableBackend.h"
#include "desktop/X11PointerBackend.h"

namespace kqm::desktop {

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string configHome() {
    if (auto home = environment("XDG_CONFIG_HOME"); !home.empty()) return home;
    return environment("HOME") + "/.config";
}

}  // namespace

SessionFacts probeSession() {
    SessionFacts facts;
    facts.currentDesktop = environment("XDG_CURRENT_DESKTOP");
    facts.x11Display = !environment("DISPLAY").empty();
    facts.wayland = environment("XDG_SESSION_TYPE") == "wayland" || !environment("WAYLAND_DISPLAY").empty();
    facts.configHome = configHome();
    facts.busNames = sessionBusNames();
    return facts;
}

std::unique_ptr<DesktopBackend> openDesktopBackend(DesktopKind kind, const SessionFacts& facts) {
    switch (kind) {
        case DesktopKind::Gnome: return makeGSettingsBackend();
        case DesktopKind::Kde:
            return std::make_unique<KdeBackend>(facts.configHome, facts.wayland, makeSessionBusNotifier());
        case DesktopKind::X11: return makeX11PointerBackend();
        case DesktopKind::None: break;
    }
    return std::make_unique<UnavailableBackend>(DesktopKind::None, Reason::NoDesktop);
}

}  // namespace kqm::desktop
