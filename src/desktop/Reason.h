#pragma once
// Why a desktop setting is unavailable, was not written, or takes effect only later. The window
// translates these into its three languages; describe() gives the English line the command line prints.

#include <cstdint>
#include <string_view>

namespace kqm::desktop {

enum class Reason : std::uint8_t {
    None,
    NoDesktop,             ///< no desktop whose mouse settings this program can change was found
    NotBuiltIn,            ///< this build of the program has no support for the chosen desktop
    SchemaMissing,         ///< the GSettings schema of the mouse settings is not installed
    KeyMissing,            ///< the desktop's settings store has no such setting (another desktop version)
    NoWheelLines,          ///< the desktop has no setting for the lines one wheel notch scrolls
    NoOneScreenScrolling,  ///< the desktop cannot make the wheel scroll one screen at a time
    NoPointerSpeed,        ///< the X server's pointer control has acceleration only, no pointer speed
    NoDoubleClickTime,     ///< the X server keeps no double-click time; each toolkit keeps its own
    PerDevicePointer,      ///< KDE Plasma on Wayland keeps pointer speed and acceleration per device in KWin
    NoDisplay,             ///< the X display cannot be opened
    Locked,                ///< the setting is locked by the system's administrator
    OutOfRange,            ///< the desktop does not accept this value
    ReadFailed,            ///< the settings store could not be read
    WriteFailed,           ///< the settings store could not be written
    NextLogin,             ///< written; the desktop reads it when a session starts, so it applies at the next login
    NotNotified,           ///< written, but the running desktop could not be told; it applies at the next login
    NotStored,             ///< handed to the desktop's settings service, which did not keep it (dconf unreachable)
};

/// One line of English about the reason, for the command line ("" for None).
[[nodiscard]] std::string_view describe(Reason reason);

}  // namespace kqm::desktop
