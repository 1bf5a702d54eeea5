// A build without Xlib cannot reach the X server's pointer control.

#include "desktop/UnavailableBackend.h"
#include "desktop/X11PointerBackend.h"

namespace kqm::desktop {

std::unique_ptr<DesktopBackend> makeX11PointerBackend(const std::string&) {
    return std::make_unique<UnavailableBackend>(DesktopKind::X11, Reason::NotBuiltIn);
}

}  // namespace kqm::desktop
