#pragma once
// Every control of the engineer page that holds a parameter or is changed by one, as typed pointers, one
// struct per family of like controls. `EngineerForm` makes them, `EngineerValues` maps the parameter
// values onto them and back, `EngineerPage` runs their handlers.

#include <array>

#include "config/ui/LevelControls.h"
#include "config/ui/LightControls.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace kqm::shell::ui {

using config::ui::LevelControls;
using config::ui::RadioPair;

/// The controls of one fire macro.
struct FireMacroControls {
    std::array<QLabel*, 3> colourLabels{};
    std::array<QLineEdit*, 3> colour{};
    QLabel* yOffsetLabel = nullptr;
    QLineEdit* yOffset = nullptr;
};

/// Every control of the page that holds a parameter or is changed by one.
struct EngineerControls {
    QTabWidget* pageControl = nullptr;
    QWidget* operatorTab = nullptr;
    QWidget* engineerTab = nullptr;

    RadioPair ledType, ledOff, mCpi, lCpi, fireFn, noSave, scan;
    QGroupBox* switchMethodsGroup = nullptr;
    std::array<QCheckBox*, 3> switchMethods{};  ///< cb_MidPress, cb_CPIPress, cb_GunPress

    QComboBox* levelCount = nullptr;
    QComboBox* currentLevel = nullptr;
    std::array<LevelControls, 7> levels{};
    QComboBox* aimKeyValue = nullptr;
    QComboBox* keyMode = nullptr;
    QLabel* sensorLabel = nullptr;
    QComboBox* sensor = nullptr;
    QLineEdit* vendorId = nullptr;
    QLineEdit* productId = nullptr;

    QGroupBox* norColours = nullptr;
    QGroupBox* mcuColours = nullptr;
    QGroupBox* norSetting = nullptr;
    QLineEdit* breathStep = nullptr;
    QGroupBox* mcuCurrent = nullptr;
    QLineEdit* ledCount = nullptr;
    QComboBox* mcuCurrentMode = nullptr;
    QLineEdit* mcuStep = nullptr;
    QGroupBox* norMode = nullptr;
    QRadioButton* norLedCpi = nullptr;

    std::array<QLabel*, 6> keyModeRgbLabels{};  ///< mode 1 R, G, B, then mode 2
    std::array<QLineEdit*, 6> keyModeRgb{};
    QComboBox* fireCount = nullptr;
    QLineEdit* fireTime = nullptr;
    std::array<QGroupBox*, 2> keyModeGroups{};
    std::array<std::array<QPushButton*, 9>, 2> keyButtons{};  ///< btn_Key101..109, btn_Key201..209

    QLineEdit* vendorIdRead = nullptr;
    QLineEdit* productIdRead = nullptr;
    QGroupBox* scriptGroup = nullptr;  ///< gbGunParam: the fire macro script list, changed once unlocked
    QListWidget* scriptNames = nullptr;
    QComboBox* scriptStart = nullptr;
    QComboBox* scriptStop = nullptr;
    QPushButton* addScript = nullptr;
    QPushButton* deleteScript = nullptr;
    std::array<FireMacroControls, 10> fireMacros{};
    std::array<QCheckBox*, 7> mcuModes{};
    /// The rest of the engineer tab: the ids read, fire macro colours and Y offsets, MCU modes; seen there,
    /// never changed there.
    std::array<QWidget*, 4> engineerTabReadOnly{};

    QPushButton* engineerButton = nullptr;  ///< Btn_Engineer_6, always hidden
    QPushButton* testKeys = nullptr;
    QPushButton* defaultButton = nullptr;
    QPushButton* importGunMacroButton = nullptr;
    QLabel* result = nullptr;
    QLabel* logo = nullptr;
    QLabel* content = nullptr;
};

}  // namespace kqm::shell::ui
