#pragma once
// The engineer page (page 6): a plain form, in the system's style, holding a control for every
// parameter of the mouse. It is a view of the parameter values: it shows the decoded parameters after a
// read and the values the skinned pages change, and hands every change of its controls back as the
// parameter values (`ParameterControls`). It keeps typed pointers to its controls, one struct per family
// of like controls; object names stay on every control for tests and tracing, and the names that come
// from the caption tables resolve through one registry filled when the controls are made. Its captions
// come from the fixed two-language table, chosen once by the user's locale. The logo's hidden switch
// unlocks the factory controls.

#include <QHash>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "config/ui/LevelControls.h"
#include "config/ui/LightControls.h"
#include "config/ui/ParameterControls.h"
#include "shell/EngineerCaptionTable.h"
#include "shell/EngineerUnlock.h"
#include "skin/ui/EditorShell.h"
#include "text/NumberRules.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace kqm::app {

using shell::CaptionLanguage;
using shell::EngineerUnlock;
using text::NumberRule;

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

class EngineerPage : public QWidget, public config::ui::ParameterControls {
    Q_OBJECT
public:
    /// Builds the page on `container` (gbPage6). `sharedUnlock` is the switch state shared with the fire
    /// page; without one the page keeps its own (see unlockState()). `language` overrides the choice by
    /// the locale (tests).
    EngineerPage(skin::EditorShell& shell, QWidget* container, EngineerUnlock* sharedUnlock = nullptr,
                 std::optional<CaptionLanguage> language = std::nullopt);
    ~EngineerPage() override;

    /// Chinese (PRC) locale -> the Chinese column, any other -> English.
    [[nodiscard]] static CaptionLanguage systemCaptionLanguage();
    [[nodiscard]] CaptionLanguage captionLanguage() const { return language_; }
    /// The text of a caption row in the page's language.
    [[nodiscard]] QString caption(int code) const;

    [[nodiscard]] const EngineerControls& controls() const { return c_; }
    /// The controls of the CPI levels and the AIM key, for the Advanced page.
    [[nodiscard]] config::ui::CpiControls cpiControls() const {
        return {c_.levelCount, c_.currentLevel, c_.levels, c_.aimKeyValue};
    }
    /// The lighting controls, for the Light page.
    [[nodiscard]] config::ui::LightControls lightControls() const {
        return {c_.ledType,  c_.ledOff,         c_.mCpi,    c_.lCpi,     c_.noSave,
                c_.mcuModes, c_.mcuCurrentMode, c_.mcuStep, c_.ledCount, c_.keyModeRgb};
    }

    // The parameters.
    void showParameters(const config::Parameters& parameters) override;
    [[nodiscard]] config::ParameterEdits parameterEdits() const override;
    void showValues(const config::ParameterEdits& values) override;
    void showAimLevel(int level) override;
    void onEdited(std::function<void()> edited) override { edited_ = std::move(edited); }
    /// The key mode list as the office (0) or game (1) page sets it.
    void selectKeyMode(int item);
    /// The id bytes last read from the mouse.
    void showReadIds(int vendor, int product);
    /// The mark after the built-in defaults were written.
    void showResultMark(bool shown);
    /// The rows of the fire macro script list ("Fire Macro1", ...).
    void setScriptNames(const QStringList& rows);
    /// The captions of the key buttons of key mode 1 or 2.
    void setKeyButtonCaption(int keyMode, int button, const QString& caption);

    [[nodiscard]] EngineerUnlock& unlockState() { return *unlock_; }
    /// Replaces the access code dialog (tests).
    void setPasswordPrompt(EngineerUnlock::PasswordPrompt prompt) { prompt_ = std::move(prompt); }

    /// A double-click on the logo: the unlock switch, then its controls shown or hidden by the flag.
    void Img_Logo4DblClick();
    /// Shows or hides (enables or disables) the controls the logo's switch unlocks, by the shared flag.
    void applyEngineerUnlock();

    [[nodiscard]] QTabWidget* pageControl() const { return c_.pageControl; }

signals:
    /// An AIM level was chosen in the AIM list (cb_AIMKeyValue).
    void aimLevelChosen(int level);
    /// A key button was clicked: open the function menu for button (tag % 100) of key mode (tag / 100).
    void keyButtonClicked(QPushButton* button, int tag);
    void loadClicked();
    void saveClicked();
    void writeClicked();
    void testKeysClicked();
    void defaultClicked();
    void importBaseMacroClicked();
    void importGunMacroClicked();
    void closeClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    template <class W>
    W* make(QWidget* parent, const QString& objectName);
    QLabel* label(QWidget* parent, const QString& objectName, const QString& text = {});
    QComboBox* combo(QWidget* parent, const QString& objectName);
    RadioPair radioGroup(QWidget* parent, const char* group, const char* first, const char* second);
    QLineEdit* numberEdit(QWidget* parent, const QString& name, const NumberRule& rule);
    /// A control by the object name a caption table gives; a name no control has is a fault of the table.
    [[nodiscard]] QWidget* registered(std::string_view objectName) const;

    void buildOperatorTab(QWidget* tab);
    void buildEngineerTab(QWidget* tab);
    void buildButtonRows(QWidget* bottom);
    void applyCaptions();
    void setStartState();
    void connectHandlers();
    void dragWindow();

    // Handlers of the page's own controls.
    void cb_CPIStepChange();
    void TLRefreshMCULEDMode();
    void rb_NorLEDClick();
    void rb_MCULEDClick();
    /// The groups of the lamp kind shown, the other kind's hidden.
    void showLampControls(config::LedType type);
    void rb_SaveClick();
    void rb_NoSaveClick();
    void edt_MCULEDNumExit();
    /// Any control changed: the parameter values follow, unless parameters are being shown.
    void controlEdited();

    skin::EditorShell& shell_;
    CaptionLanguage language_;
    EngineerControls c_;
    QHash<QString, QWidget*> registry_;
    std::unique_ptr<EngineerUnlock> ownUnlock_;
    EngineerUnlock* unlock_ = nullptr;
    EngineerUnlock::PasswordPrompt prompt_;
    QPoint pressedAt_;
    /// The LED count text kept when the image's count code has no number: the code is written back
    /// as it was until the edit changes.
    std::optional<QString> keptLedCountText_;
    std::function<void()> edited_;
    bool showing_ = false;  ///< showParameters runs: its changes are one, said by the transfer
};

}  // namespace kqm::app
