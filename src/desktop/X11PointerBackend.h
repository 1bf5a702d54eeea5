#pragma once
// A plain X11 session: the X server's pointer control (XChangePointerControl) carries the acceleration
// switch: on doubles the pointer's motion beyond `MouseThreshold1` pixels, off moves it one to one. The
// X server has no pointer speed, double-click time or wheel lines of its own: those rows are
// unavailable. The change applies at once to every pointer the server accelerates.

#include <memory>
#include <string>

#include "desktop/DesktopBackend.h"

namespace kqm::desktop {

/// The backend for the display `displayName` ("" = $DISPLAY) when this build has Xlib; otherwise
/// every setting is unavailable (NotBuiltIn). A display that cannot be opened makes every setting
/// unavailable (NoDisplay).
[[nodiscard]] std::unique_ptr<DesktopBackend> makeX11PointerBackend(const std::string& displayName = {});

}  // namespace kqm::desktop
