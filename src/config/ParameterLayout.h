#pragma once
// Where every parameter the window and the dump show lives in the image: offsets, bits and the value
// tables of the fields. One place for each bit; the decoding and writing back is in Parameters.h.
//
//  0x000  flags        bit 0 LED switch by M+CPI, bit 1 fire function on Fn+left, bit 2 LED mode by L+CPI,
//                      bit 3 key mode not kept, bits 4..6 sensor orientation code, bit 7 Nor LED lamp
//  0x001  key mode switching: bit 0 middle long press, bit 1 CPI long press, bit 2 gun key
//  0x002  CPI level count (2..7)
//  0x003  MCU lamp: bit 3 3-line scan, bits 4..7 13 - LED count
//  0x004  MCU lamp modes offered: bits 1..7 (bit 0 always set); 0xFF on a Nor LED mouse
//  0x005  Nor LED breathing step
//  0x006  CPI value index of levels 1..7           0x00D  Nor LED colour of levels 1..7
//  0x014  key mode 1 and 2 colours (R, G, B each) 0x01A  MCU LED colour of levels 1..7 (R, G, B each)
//  0x02F  checksum of 0x000..0x02E
//  0x030  current level, 0x031 its complement
//  0x032  lamp state: bits 0..2 mode, bit 3 off, bits 5..7 MCU step; 0x033 its complement
//  0x034  bit 7 key mode 2, 0x035 its complement
//  0x036  stored vendor id byte, 0x037 stored product id byte
//  0x040  office key codes (9 x 3 bytes), 0x05B game key codes (9 x 3 bytes), 0x076 checksum
//  0x0B0  Y correction of fire macros 1..10: signed byte and its complement
//  0x0D0  colour of fire macros 1..10 (R, G, B each)
//  0x0F2  rapid-fire shots - 1             0x0F8  rapid-fire interval in steps of 8 ms

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "config/DeviceImage.h"
#include "config/Sections.h"

namespace kqm::config::layout {

struct Bit {
    std::size_t offset;
    unsigned bit;
};

// Byte 0x000.
inline constexpr std::size_t kFlags = 0x000;
inline constexpr Bit kLedSwitchByMCpi{kFlags, 0};
inline constexpr Bit kFireFnWithFn{kFlags, 1};
inline constexpr Bit kLedModeByLCpi{kFlags, 2};
inline constexpr Bit kKeyModeNotSaved{kFlags, 3};
inline constexpr unsigned kSensorShift = 4;
inline constexpr std::uint8_t kSensorMask = 0x70;
inline constexpr Bit kNorLedLamp{kFlags, 7};

// Byte 0x001: the three ways to switch the key mode, in option order.
inline constexpr std::size_t kSwitchMethods = 0x001;
inline constexpr std::size_t kSwitchMethodCount = 3;

inline constexpr std::size_t kLevelCount = 0x002;
inline constexpr int kMinLevels = 2;
inline constexpr int kMaxLevels = 7;

// Byte 0x003.
inline constexpr std::size_t kLedScan = 0x003;
inline constexpr Bit kThreeLineScan{kLedScan, 3};
inline constexpr unsigned kLedCountShift = 4;
inline constexpr int kMinLedCount = 4;
inline constexpr int kMaxLedCount = 13;
inline constexpr int kLedCountCodes = 10;  ///< codes 0..9 stand for 13..4 LEDs

inline constexpr std::size_t kMcuModes = 0x004;
inline constexpr int kMcuModeCount = 7;  ///< bits 1..7
inline constexpr std::size_t kBreathStep = 0x005;

inline constexpr std::size_t kLevelValues = 0x006;
inline constexpr std::size_t kLevelColours = 0x00D;
inline constexpr std::size_t kKeyModeRgb = 0x014;
inline constexpr std::size_t kKeyModeRgbSize = 6;
inline constexpr std::size_t kLevelRgb = 0x01A;
inline constexpr std::size_t kLevelRgbSize = 3 * static_cast<std::size_t>(kMaxLevels);

inline constexpr std::size_t kCurrentLevel = 0x030;
inline constexpr std::size_t kLedState = 0x032;
inline constexpr std::uint8_t kLedModeMask = 0x07;
inline constexpr Bit kLedOff{kLedState, 3};
inline constexpr unsigned kMcuStepShift = 5;
inline constexpr int kMaxMcuStep = 7;
inline constexpr std::size_t kKeyMode = 0x034;
inline constexpr Bit kGameKeyMode{kKeyMode, 7};
inline constexpr std::size_t kStoredVendorId = image::kStoredVendorId;
inline constexpr std::size_t kStoredProductId = image::kStoredProductId;

inline constexpr std::size_t kOfficeKeys = image::kOfficeKeys;
inline constexpr std::size_t kGameKeys = image::kGameKeys;
inline constexpr std::size_t kKeyCount = image::kKeyCount;
inline constexpr std::size_t kKeyCodeSize = 3;

inline constexpr std::size_t kFireMacros = 10;
inline constexpr std::size_t kYOffsets = image::kYOffsets;
inline constexpr std::size_t kFireColours = image::kFireColours;
inline constexpr std::size_t kFireCount = 0x0F2;
inline constexpr std::size_t kFireTime = 0x0F8;
inline constexpr int kFireTimeStepMs = 8;

/// The offset of the key code of button 1..9 of key mode 1 (office) or 2 (game).
[[nodiscard]] constexpr std::size_t keyCodeOffset(int keyMode, int button) {
    return (keyMode == 1 ? kOfficeKeys : kGameKeys) + kKeyCodeSize * static_cast<std::size_t>(button - 1);
}

// The fields sit where their sections say.
static_assert(kLevelRgb + kLevelRgbSize == image::kParameterA + image::kParameterASize - 1,
              "the MCU colours end right before the checksum of the first section");
static_assert(kKeyModeRgb + kKeyModeRgbSize == kLevelRgb);
static_assert(kLevelColours + kMaxLevels == kKeyModeRgb);
static_assert(kLevelValues + kMaxLevels == kLevelColours);
static_assert(kCurrentLevel == image::kParameterB &&
              kStoredProductId == image::kParameterB + image::kParameterBSize - 1);
static_assert(kGameKeys + kKeyCodeSize * kKeyCount == image::kProfile + image::kProfileSize - 1,
              "the game codes end right before the checksum of the key section");
static_assert(kGameKeys == kOfficeKeys + kKeyCodeSize * kKeyCount);
static_assert(2 * kFireMacros == image::kYOffsetsSize);
static_assert(3 * kFireMacros == image::kFireColoursSize);
static_assert(kFireTime < image::kFireKey + image::kFireKeySize - 1 && kFireCount >= image::kFireKey);
static_assert(sectionInfo(SectionId::ParameterA).size == image::kParameterASize);
static_assert(sectionInfo(SectionId::Profile).size == image::kProfileSize);

// ---------------------------------------------------------------------------------------------------
// Value tables

/// Sensor orientations in the order the orientation list shows them, with their codes (bits 4..6).
struct SensorOrientation {
    std::uint8_t code;
    std::string_view name;
};
inline constexpr std::array<SensorOrientation, 8> kSensorOrientations{{
    {7, "0°"},
    {2, "90°"},
    {4, "180°"},
    {1, "270°"},
    {6, "X mirrored"},
    {5, "Y mirrored"},
    {0, "X/Y swapped and reversed"},
    {3, "X/Y swapped, not reversed"},
}};

/// The eleven CPI values a level or the AIM key can take; the image stores the index.
inline constexpr std::array<int, 11> kCpiValues{500, 800, 1000, 1200, 1600, 2000, 2400, 3200, 4000, 4800, 6400};

/// Lamp colours of a CPI level on a Nor LED mouse (bytes 0x00D..0x013), in list order.
inline constexpr std::array<std::string_view, 7> kNorLedColourNames{"red",    "green", "yellow", "blue",
                                                                    "purple", "cyan",  "white"};

/// An unused level or colour.
inline constexpr std::uint8_t kNoValue = 0xFF;

[[nodiscard]] constexpr std::optional<int> cpiValue(std::uint8_t index) {
    if (index < kCpiValues.size()) return kCpiValues[index];
    return std::nullopt;
}

[[nodiscard]] constexpr std::optional<int> sensorItemOfCode(std::uint8_t code) {
    for (std::size_t i = 0; i < kSensorOrientations.size(); ++i) {
        if (kSensorOrientations[i].code == code) return static_cast<int>(i);
    }
    return std::nullopt;
}

/// The number of LEDs a count code (bits 4..7 of 0x003) stands for; codes 10..15 stand for none.
[[nodiscard]] constexpr std::optional<int> ledCountOfCode(std::uint8_t code) {
    if (code < kLedCountCodes) return kMaxLedCount - code;
    return std::nullopt;
}

/// The count code of a number of LEDs; numbers outside 4..13 have none.
[[nodiscard]] constexpr std::optional<std::uint8_t> ledCountCode(int count) {
    if (count < kMinLedCount || count > kMaxLedCount) return std::nullopt;
    return static_cast<std::uint8_t>(kMaxLedCount - count);
}

}  // namespace kqm::config::layout
