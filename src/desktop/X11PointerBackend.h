#pragma once
// A plain X11 session. Today's X11 sessions drive mice with the libinput driver, which ignores the X
// server's pointer control and takes pointer speed and acceleration from each device's properties:
//   "libinput Accel Speed"            float -1..1: the page's speed as DesktopUnits.h maps it
//   "libinput Accel Profile Enabled"  flags adaptive, flat[, custom]: flat is acceleration off
// Where pointers carry them, both are read from the first pointer that has the property (in the
// server's order) and written to every pointer that has it, as `xinput set-prop` does. Only where no
// pointer has them, the server's pointer control (as `xset m`) carries the acceleration switch: on doubles
// the pointer's motion beyond `MouseThreshold1` pixels, off moves it one to one; the pointer speed is then
// unavailable. The X server has no double-click time or wheel lines: those rows are unavailable. Every
// change applies at once. location() says which of the two the backend uses and on which pointers.

#include <memory>
#include <string>

#include "desktop/DesktopBackend.h"
#include "desktop/PointerDevices.h"

namespace kqm::desktop {

/// The backend for the display `displayName` ("" = $DISPLAY) when this build has Xlib and XInput;
/// otherwise every setting is unavailable (NotBuiltIn). A display that cannot be opened makes every
/// setting unavailable (NoDisplay).
[[nodiscard]] std::unique_ptr<DesktopBackend> makeX11PointerBackend(const std::string& displayName = {});

/// The backend over `devices`; nothing means the display could not be opened (every setting
/// unavailable, NoDisplay). `displayName` names the display for people (":0").
[[nodiscard]] std::unique_ptr<DesktopBackend> makeX11PointerBackend(std::unique_ptr<PointerDevices> devices,
                                                                    std::string displayName);

}  // namespace kqm::desktop
