#pragma once
// Everything the editor holds about the mouse and the window's choices: the image and the copies taken
// from it. Owned by the main window and handed to the pages by reference. Plain C++.

#include <array>
#include <cstdint>

#include "config/DataBuf.h"
#include "config/DeviceImage.h"
#include "device/StoredIds.h"
#include "skin/GeneralConfig.h"

namespace kqm::app {

struct EditorState {
    config::DeviceImage image{};
    config::DataBuf dataBuf;
    std::array<std::uint8_t, config::image::kMacroAreaSize> macroAreaCopy{};
    std::array<std::uint8_t, config::image::kFireMacroAreaSize> fireAreaCopy{};
    std::array<std::uint8_t, config::image::kReservedSize> reservedCopy{};

    int language = 1;  ///< 1 simplified Chinese, 2 traditional Chinese, 3 English
    skin::GeneralConfig general;
    device::StoredIds expectedIds;
    device::StoredIds reserveIds;

    bool noDeviceView = true;  ///< the window shows factory image 1 because no mouse has been read
    bool pollBusy = false;
    int lastInterfaceCount = 0;
};

/// Takes a whole image into the state: the image itself, DataBuf with the section checks, and the copies
/// of the macro area, the fire macro area and the reserved area.
config::SectionRepairs takeImage(EditorState& state, const config::DeviceImage& image);

}  // namespace kqm::app
