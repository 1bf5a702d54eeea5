#pragma once
// The X server's pointers through XInput 2 and its pointer control through Xlib: the real side of
// PointerDevices. Properties are read and written as `xinput list-props` / `xinput set-prop` do
// (XIGetProperty, XIChangeProperty); X errors are caught and turned into the server's words.

#include <memory>
#include <string>

#include "desktop/PointerDevices.h"

namespace kqm::desktop {

struct OpenedPointerDevices {
    std::unique_ptr<PointerDevices> devices;  ///< nothing when the display could not be opened
    std::string displayName;                  ///< as the server names it (":0"), else as asked
};

/// Opens `displayName` ("" = $DISPLAY). A server without XInput 2 lists no pointers.
[[nodiscard]] OpenedPointerDevices openXInputPointerDevices(const std::string& displayName = {});

}  // namespace kqm::desktop
