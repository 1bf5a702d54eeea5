#pragma once
// Code tables of single parameter fields of the image.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kqm::config {

/// Sensor orientation, bits 4..6 of byte 0x000, in the order the orientation list shows them.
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

/// Lamp colours of a CPI level on a Nor LED mouse (bytes 0x00D..0x013).
inline constexpr std::array<std::string_view, 7> kNorLedColourNames{"red", "green", "yellow", "blue", "purple", "cyan", "white"};

inline constexpr std::uint8_t kNoValue = 0xFF;

[[nodiscard]] constexpr std::optional<int> cpiValue(std::uint8_t index) {
    if (index < kCpiValues.size()) return kCpiValues[index];
    return std::nullopt;
}

[[nodiscard]] constexpr std::optional<std::size_t> sensorOrientationItem(std::uint8_t code) {
    for (std::size_t i = 0; i < kSensorOrientations.size(); ++i) {
        if (kSensorOrientations[i].code == code) return i;
    }
    return std::nullopt;
}

}  // namespace kqm::config
