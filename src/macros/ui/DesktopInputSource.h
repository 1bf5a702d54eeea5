#pragma once
// The input source that records the whole desktop, where the platform has one.

#include <memory>

#include "macros/ui/InputSource.h"

namespace kqm::macros::ui {

/// A stopped source that hears keys and buttons while other windows have the focus: the X11 raw input
/// source on an X11 desktop whose server could be listened to just now. nullptr elsewhere (Wayland,
/// offscreen, no XInput 2, a build without X11), where the page records inside its own window.
[[nodiscard]] std::unique_ptr<InputSource> makeDesktopInputSource(QObject* parent = nullptr);

}  // namespace kqm::macros::ui
