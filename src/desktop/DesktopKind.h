#pragma once
// Which desktop's settings store the desktop mouse settings go to.

#include <optional>
#include <string_view>

namespace kqm::desktop {

enum class DesktopKind {
    None,   ///< nothing this program can change: every setting is unavailable
    Gnome,  ///< GNOME and other desktops that keep their mouse settings in GSettings
    Kde,    ///< KDE Plasma: its configuration files and their change signals
    X11,    ///< a plain X11 session: libinput's pointer properties, else the X server's pointer control
};

/// The word used on the command line: "none", "gnome", "kde", "x11".
[[nodiscard]] std::string_view desktopKindName(DesktopKind kind);

/// The desktop's name for people: "GNOME (GSettings)", "KDE Plasma", "X11 pointer settings", "none".
[[nodiscard]] std::string_view desktopKindTitle(DesktopKind kind);

/// The kind a command-line word names ("gnome", "kde", "x11"; letter case ignored), or nothing.
[[nodiscard]] std::optional<DesktopKind> parseDesktopKind(std::string_view word);

}  // namespace kqm::desktop
