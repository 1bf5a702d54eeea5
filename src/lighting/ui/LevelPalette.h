#pragma once
// The seven colours of the normal lamp's CPI levels, by palette index, as the swatches show them.

#include <QColor>
#include <array>

namespace kqm::lighting::ui {

inline constexpr int kPaletteSize = 7;

/// Red, green, yellow, blue, purple, cyan, white.
[[nodiscard]] inline QColor paletteColour(int index) {
    static constexpr std::array<std::array<int, 3>, kPaletteSize> kRgb{{
        {255, 0, 0},
        {0, 255, 0},
        {255, 255, 0},
        {0, 0, 255},
        {255, 0, 255},
        {0, 255, 255},
        {255, 255, 255},
    }};
    if (index < 0 || index >= kPaletteSize) return {};
    const auto& rgb = kRgb[static_cast<std::size_t>(index)];
    return {rgb[0], rgb[1], rgb[2]};
}

}  // namespace kqm::lighting::ui
