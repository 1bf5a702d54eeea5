#pragma once
// The engineer page's controls of the CPI levels and the AIM key, by level. They show the parameter
// values; tests reach them through `EngineerPage::cpiControls()`.

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;

namespace kqm::config::ui {

/// The controls of one CPI level.
struct LevelControls {
    QLabel* valueLabel = nullptr;
    QComboBox* value = nullptr;  ///< cb_CPI<n>: the value index
    QLabel* colourLabel = nullptr;
    QComboBox* colour = nullptr;  ///< cb_CPI<n>Color: the palette index of the normal lamp
    QLabel* rgbLabel = nullptr;
    std::array<QLabel*, 3> partLabels{};
    std::array<QLineEdit*, 3> rgb{};  ///< edt_CPI<n>R, G, B: the colour of the MCU lamp
};

/// Everything the CPI levels and the AIM key are kept in.
struct CpiControls {
    QComboBox* levelCount = nullptr;    ///< cb_CPIStep: item index + 2 levels
    QComboBox* currentLevel = nullptr;  ///< cb_CurrentCPI: item index + 1
    std::array<LevelControls, 7> levels{};
    QComboBox* aimKeyValue = nullptr;  ///< cb_AIMKeyValue
};

}  // namespace kqm::config::ui
