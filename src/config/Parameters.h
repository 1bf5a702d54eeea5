#pragma once
// The mouse's parameters as named fields: decoded from DataBuf for showing, and written back from the
// edits the window (or a command) makes. An edit that is absent keeps the bytes it stands for, so a
// control without a choice never invents a value.

#include <array>
#include <cstdint>
#include <optional>

#include "config/DataBuf.h"
#include "config/ParameterLayout.h"
#include "keys/KeyCode.h"

namespace kqm::config {

enum class LedType : std::uint8_t { Normal, Mcu };

/// The lamp kind as the lighting pages name it ("ZKLED" for the normal lamp, "MCULED" for the MCU lamp).
[[nodiscard]] constexpr const char* ledTypeText(LedType type) { return type == LedType::Normal ? "ZKLED" : "MCULED"; }

/// Every parameter field the window and the dump show, as stored.
struct Parameters {
    // Byte 0x000.
    bool ledSwitchByMCpi = false;
    bool fireFnWithFn = false;
    bool ledModeByLCpi = false;
    bool keyModeNotSaved = false;
    std::uint8_t sensorCode = 0;
    std::optional<int> sensorItem;  ///< the orientation list's item for the code
    LedType ledType = LedType::Normal;

    std::array<bool, layout::kSwitchMethodCount> switchMethods{};  ///< middle key, CPI key, gun key
    std::uint8_t levelCount = 0;                                   ///< as stored (2..7 when sound)

    bool threeLineScan = false;
    std::uint8_t ledCountCode = 0;
    std::optional<int> ledCount;  ///< none for codes 10..15
    std::array<bool, layout::kMcuModeCount> mcuModes{};
    std::uint8_t breathStep = 0;

    std::array<std::uint8_t, layout::kMaxLevels> levelValues{};   ///< CPI value index per level
    std::array<std::uint8_t, layout::kMaxLevels> levelColours{};  ///< Nor LED colour index per level
    std::array<std::uint8_t, layout::kKeyModeRgbSize> keyModeRgb{};
    std::array<std::uint8_t, layout::kLevelRgbSize> levelRgb{};

    std::uint8_t currentLevel = 0;  ///< 0-based
    std::uint8_t ledMode = 0;       ///< bits 0..2 of the lamp state
    std::uint8_t mcuStep = 0;       ///< bits 5..7 of the lamp state
    bool ledOff = false;
    bool gameKeyMode = false;
    std::uint8_t storedVendorId = 0;
    std::uint8_t storedProductId = 0;

    std::array<keys::KeyCode, layout::kKeyCount> officeKeys{};
    std::array<keys::KeyCode, layout::kKeyCount> gameKeys{};
    /// The middle byte of the last AIM key code, office buttons first; none without an AIM key.
    std::optional<std::uint8_t> aimLevel;

    std::array<std::int8_t, layout::kFireMacros> yOffsets{};
    std::array<std::uint8_t, 3 * layout::kFireMacros> fireColours{};
    std::uint8_t fireCount = 0;  ///< shots - 1
    std::uint8_t fireTime = 0;   ///< interval in steps of 8 ms
};

[[nodiscard]] Parameters decode(const DataBuf& buf);

/// What the window's controls hold, field by field. Numbers are as typed or chosen; apply() writes
/// those that fit their field and keeps the bytes of the others.
struct ParameterEdits {
    std::optional<bool> ledSwitchByMCpi, fireFnWithFn, ledModeByLCpi, keyModeNotSaved;
    std::optional<int> sensorItem;  ///< item of the orientation list
    std::optional<LedType> ledType;
    std::array<std::optional<bool>, layout::kSwitchMethodCount> switchMethods{};
    std::optional<int> levelCountItem;  ///< levels - 2 (the list starts at 2 levels)

    std::optional<bool> threeLineScan;
    std::optional<int> ledCount;  ///< 4..13
    std::array<std::optional<bool>, layout::kMcuModeCount> mcuModes{};
    std::optional<int> breathStep;

    /// Items of the level lists; -1 (no item chosen) marks the level unused (0xFF).
    std::array<std::optional<int>, layout::kMaxLevels> levelValueItems{};
    std::array<std::optional<int>, layout::kMaxLevels> levelColourItems{};
    std::array<std::optional<int>, layout::kKeyModeRgbSize> keyModeRgb{};
    std::array<std::optional<int>, layout::kLevelRgbSize> levelRgb{};

    std::optional<int> currentLevel;      ///< 0-based
    std::optional<bool> norLedCpiBreath;  ///< Nor LED lamp: the CPI breathing mode
    std::optional<int> mcuModeItem;       ///< MCU lamp: current mode 0..6
    std::optional<int> mcuStep;           ///< MCU lamp: 0..7
    std::optional<bool> ledOff;
    std::optional<int> keyModeItem;  ///< 0 office, 1 game
    std::optional<int> storedVendorId, storedProductId;

    std::array<std::optional<int>, layout::kFireMacros> yOffsets{};  ///< -128..127
    std::array<std::optional<int>, 3 * layout::kFireMacros> fireColours{};
    std::optional<int> fireCountItem;  ///< shots - 2 (the list starts at 2 shots)
    std::optional<int> fireTime;

    friend bool operator==(const ParameterEdits&, const ParameterEdits&) = default;
};

/// Writes the edits into DataBuf: the bytes 0x000..0x02E and 0x030..0x037, the Y corrections, the fire
/// macro colours, 0x0F2 and 0x0F8. The lamp state byte 0x032 is rebuilt from the edits; every
/// complement byte follows its value. Key codes, the fire macro table and checksums are not touched.
void apply(const ParameterEdits& edits, DataBuf& buf);

/// The edits that write back what was decoded, as the window's controls show it: an LED count code without
/// a number stays as it is; a level value or colour outside its list is no choice, written as 0xFF; the
/// normal lamp's only mode, CPI breathing, is always chosen.
[[nodiscard]] ParameterEdits editsOf(const Parameters& parameters);

}  // namespace kqm::config
