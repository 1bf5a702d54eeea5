#pragma once
// The engineer page's lighting controls: the lamp kind and the four switches as radio pairs, the MCU
// lamp's modes, current mode, speed step and LED count, and the key mode colours. They show the parameter
// values; tests reach them through `EngineerPage::lightControls()`.

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace kqm::config::ui {

/// A radio pair in its group box; `set` is the button that stands for the bit being 1.
struct RadioPair {
    QGroupBox* group = nullptr;
    QRadioButton* set = nullptr;
    QRadioButton* clear = nullptr;
};

struct LightControls {
    RadioPair ledType;                       ///< set: rb_NorLED (the normal lamp), clear: rb_MCULED
    RadioPair ledOff;                        ///< set: rb_LEDOff, clear: rb_LEDOn
    RadioPair mCpi;                          ///< set: rb_MCPIOn
    RadioPair lCpi;                          ///< set: rb_LCPIOn
    RadioPair noSave;                        ///< set: rb_NoSave, clear: rb_Save
    std::array<QCheckBox*, 7> mcuModes{};    ///< cb_Mode1 .. cb_Mode7
    QComboBox* mcuCurrentMode = nullptr;     ///< item = mode - 1
    QLineEdit* mcuStep = nullptr;            ///< edt_MCULEDCrtStep, 0 .. 7
    QLineEdit* ledCount = nullptr;           ///< edt_MCULEDNum, 4 .. 13
    std::array<QLineEdit*, 6> keyModeRgb{};  ///< key mode 1 R, G, B, then key mode 2
};

}  // namespace kqm::config::ui
