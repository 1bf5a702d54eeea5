/*
 * Decides the desktop from SessionFacts alone, with no access to the system. The order is an
 * override, then the names in XDG_CURRENT_DESKTOP in their order, then the services on the session
 * bus, then an X11 display outside Wayland, and at last the default choice of no desktop. Each
 * match records what decided it in `evidence`, which explain() puts into one English line.
 */
#include "desktop/SessionChooser.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace kqm::desktop {

namespace {

struct NameRow {
    std::string_view name;
    DesktopKind kind;
};

/// Names in XDG_CURRENT_DESKTOP (compared without letter case) of desktops that keep their mouse
/// settings where a backend reaches them.
constexpr std::array<NameRow, 8> kDesktopNames{{
    {"KDE", DesktopKind::Kde},
    {"GNOME", DesktopKind::Gnome},
    {"GNOME-Classic", DesktopKind::Gnome},
    {"GNOME-Flashback", DesktopKind::Gnome},
    {"ubuntu", DesktopKind::Gnome},
    {"Unity", DesktopKind::Gnome},
    {"Budgie", DesktopKind::Gnome},
    {"Pantheon", DesktopKind::Gnome},
}};

/// Session bus names (exact, or a prefix ending in '.') that only a running desktop of that kind owns.
constexpr std::array<NameRow, 5> kServiceNames{{
    {"org.kde.KWin", DesktopKind::Kde},
    {"org.kde.plasmashell", DesktopKind::Kde},
    {"org.gnome.Shell", DesktopKind::Gnome},
    {"org.gnome.SettingsDaemon.", DesktopKind::Gnome},
    {"org.gnome.Mutter.", DesktopKind::Gnome},
}};

bool sameName(std::string_view a, std::string_view b) {
    // The four-iterator std::equal also compares lengths, so "KDE" matches "kde" but not "KDE5";
    // each char goes through unsigned char before tolower.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

bool serviceMatches(std::string_view pattern, std::string_view name) {
    // A pattern ending in '.' matches any name under it ("org.gnome.Mutter.DisplayConfig"), but
    // not the bare name without the dot; other patterns match only the whole name.
    if (pattern.ends_with('.')) return name.starts_with(pattern);
    return name == pattern;
}

// The environment's order wins: "ubuntu:GNOME" stops at "ubuntu" and keeps that spelling as
// evidence.
std::optional<DesktopChoice> byCurrentDesktop(std::string_view list) {
    while (!list.empty()) {
        const auto colon = list.find(':');
        const auto name = list.substr(0, colon);
        for (const auto& row : kDesktopNames) {
            if (sameName(row.name, name))
                return DesktopChoice{row.kind, ChoiceBasis::CurrentDesktop, std::string(name)};
        }
        // The last name has no ':' after it, so the loop ends here.
        if (colon == std::string_view::npos) break;
        list.remove_prefix(colon + 1);
    }
    return std::nullopt;
}

std::optional<DesktopChoice> byService(const std::vector<std::string>& busNames) {
    // The table's order wins over the bus's order: with both org.kde.KWin and org.gnome.Shell on
    // the bus, KDE is chosen.
    for (const auto& row : kServiceNames) {
        for (const auto& name : busNames) {
            if (serviceMatches(row.name, name)) return DesktopChoice{row.kind, ChoiceBasis::SessionService, name};
        }
    }
    return std::nullopt;
}

}  // namespace

std::string DesktopChoice::explain() const {
    switch (basis) {
        case ChoiceBasis::Override: return "chosen with --desktop";
        case ChoiceBasis::CurrentDesktop: return "XDG_CURRENT_DESKTOP names " + evidence;
        case ChoiceBasis::SessionService: return evidence + " runs on the session bus";
        case ChoiceBasis::X11Display: return "an X11 session without a desktop this program knows";
        case ChoiceBasis::Nothing: break;
    }
    // ChoiceBasis::Nothing, and any basis the switch lacks, give this line.
    return "no GNOME or KDE Plasma desktop and no X11 session found";
}

DesktopChoice chooseDesktop(const SessionFacts& facts, std::optional<DesktopKind> override) {
    // An override needs no evidence from the session; the kind's own name fills it.
    if (override) return {*override, ChoiceBasis::Override, std::string(desktopKindName(*override))};
    if (auto choice = byCurrentDesktop(facts.currentDesktop)) return *choice;
    if (auto choice = byService(facts.busNames)) return *choice;
    // Under Wayland a DISPLAY points only at XWayland, so it does not pick the X11 backend.
    if (facts.x11Display && !facts.wayland) return {DesktopKind::X11, ChoiceBasis::X11Display, {}};
    // The default choice: DesktopKind::None, ChoiceBasis::Nothing and no evidence.
    return {};
}

}  // namespace kqm::desktop
