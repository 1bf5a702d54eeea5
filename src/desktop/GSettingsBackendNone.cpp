// A build without GIO cannot reach GSettings: the GNOME desktop's settings are unavailable.

#include "desktop/GSettingsBackend.h"
#include "desktop/UnavailableBackend.h"

namespace kqm::desktop {

std::unique_ptr<DesktopBackend> makeGSettingsBackend() {
    return std::make_unique<UnavailableBackend>(DesktopKind::Gnome, Reason::NotBuiltIn);
}

}  // namespace kqm::desktop
