/*
 * Gives each Reason its English line by a linear search of a table that has one row per
 * enumerator. describe returns a view of a string literal, so it stays valid for the life of the
 * program; a Reason with no row gives an empty view, the same as Reason::None.
 */
#include "desktop/Reason.h"

#include <algorithm>
#include <array>

namespace kqm::desktop {

namespace {

struct ReasonRow {
    Reason reason;
    std::string_view text;
};

// A new Reason needs its row here and the array's count raised to match; without a row describe
// gives it an empty line.
constexpr std::array<ReasonRow, 18> kReasons{{
    {Reason::None, ""},
    {Reason::NoDesktop, "no desktop whose mouse settings this program can change was found in this session"},
    {Reason::NotBuiltIn, "this program was built without support for this desktop"},
    {Reason::SchemaMissing, "the GSettings schema org.gnome.desktop.peripherals.mouse is not installed"},
    {Reason::KeyMissing, "this version of the desktop has no such setting"},
    {Reason::NoWheelLines, "this desktop has no setting for the lines one wheel notch scrolls"},
    {Reason::NoOneScreenScrolling, "this desktop cannot make the wheel scroll one screen at a time"},
    {Reason::NoPointerSpeed, "the X server's pointer control has acceleration only, no pointer speed"},
    {Reason::NoDoubleClickTime, "the X server keeps no double-click time; each toolkit keeps its own"},
    {Reason::PerDevicePointer, "KDE Plasma on Wayland keeps pointer speed and acceleration per device"},
    {Reason::NoDisplay, "the X display cannot be opened"},
    {Reason::Locked, "the setting is locked by the system's administrator"},
    {Reason::OutOfRange, "the desktop does not accept this value"},
    {Reason::ReadFailed, "the desktop's settings could not be read"},
    {Reason::WriteFailed, "the desktop's settings could not be written"},
    {Reason::NextLogin, "stored; the desktop takes it at the next login"},
    {Reason::NotNotified, "stored, but the running desktop could not be told; it takes it at the next login"},
    {Reason::NotStored, "not stored: the desktop's settings service (dconf) could not be reached"},
}};

}  // namespace

std::string_view describe(Reason reason) {
    const auto row =
        std::find_if(kReasons.begin(), kReasons.end(), [&](const ReasonRow& r) { return r.reason == reason; });
    return row == kReasons.end() ? std::string_view{} : row->text;
}

}  // namespace kqm::desktop
