#pragma once
// Which desktop's store the settings go to, decided from what the session shows: the desktop it names
// in XDG_CURRENT_DESKTOP, the services on its session bus, an X11 display. Pure, so every rule is tested.

#include <optional>
#include <string>
#include <vector>

#include "desktop/DesktopKind.h"

namespace kqm::desktop {

/// What a session shows about itself (gathered by probeSession(), or made up by a test).
struct SessionFacts {
    std::string currentDesktop;         ///< XDG_CURRENT_DESKTOP: names separated by ':'
    std::vector<std::string> busNames;  ///< names owned on the session bus
    bool x11Display = false;            ///< DISPLAY is set
    bool wayland = false;               ///< a Wayland session (XDG_SESSION_TYPE or WAYLAND_DISPLAY)
    std::string configHome;             ///< XDG_CONFIG_HOME, or ~/.config
};

enum class ChoiceBasis {
    Override,        ///< asked for by name (kqm2710ctl --desktop)
    CurrentDesktop,  ///< named in XDG_CURRENT_DESKTOP
    SessionService,  ///< a service of that desktop on the session bus
    X11Display,      ///< an X11 session with nothing else that applies
    Nothing,         ///< nothing found
};

struct DesktopChoice {
    DesktopKind kind = DesktopKind::None;
    ChoiceBasis basis = ChoiceBasis::Nothing;
    std::string evidence;  ///< what decided it: the desktop's name, the bus name, the display

    /// "XDG_CURRENT_DESKTOP names GNOME", "chosen with --desktop", ...
    [[nodiscard]] std::string explain() const;
};

/// The choice: `override` if given; else the first name in XDG_CURRENT_DESKTOP that is a known desktop;
/// else a desktop's service on the session bus; else the X server's pointers on an X11 session
/// (not under Wayland, where it would reach only XWayland); else none.
[[nodiscard]] DesktopChoice chooseDesktop(const SessionFacts& facts, std::optional<DesktopKind> override = {});

}  // namespace kqm::desktop
