#pragma once
// Everything the editor holds about the mouse and the window's choices: the image and the copies taken
// from it. Owned by the main window and handed to the pages by reference. Plain C++.

#include <array>
#include <cstdint>
#include <string>

#include "config/DataBuf.h"
#include "config/DeviceImage.h"
#include "device/StoredIds.h"
#include "skin/GeneralConfig.h"

namespace kqm::config {

struct EditorState {
    DeviceImage image{};
    DataBuf dataBuf;
    std::array<std::uint8_t, image::kMacroAreaSize> macroAreaCopy{};
    std::array<std::uint8_t, image::kFireMacroAreaSize> fireAreaCopy{};
    std::array<std::uint8_t, image::kReservedSize> reservedCopy{};

    /// The office (key mode 1) and game (key mode 2) codes of buttons 1..9 as six upper-case hex digits.
    std::array<std::string, image::kKeyCount> officeCodes;
    std::array<std::string, image::kKeyCount> gameCodes;
    int aimLevel = 0;  ///< the AIM key's CPI value index 0..10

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
SectionRepairs takeImage(EditorState& state, const DeviceImage& image);

/// Fills the two code lists from the Profile bytes of DataBuf.
void codeListsFromDataBuf(EditorState& state);

/// Stores one code text (six hex digits) into its list and its three bytes into DataBuf; false for a
/// malformed text, which changes nothing.
bool assignCode(EditorState& state, int profile, int button, const std::string& code);

}  // namespace kqm::config
