#pragma once
// The engineer page (page 6): a plain form, in the system's style, holding a control for every
// parameter of the mouse. It is a view of the parameter values: it shows the values after a read and
// those the skinned pages change, and hands every change of its controls back as the parameter values
// (`ParameterControls`). Its controls are made by `EngineerForm` (captions from the fixed two-language
// table, chosen once by the user's locale) and mapped to the values by `EngineerValues`; the page runs
// their handlers. The logo's hidden switch unlocks the factory controls.

#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "config/ui/ParameterControls.h"
#include "shell/EngineerCaptionTable.h"
#include "shell/EngineerUnlock.h"
#include "shell/ui/EditorShell.h"
#include "shell/ui/EngineerForm.h"

class QPushButton;
class QTabWidget;

namespace kqm::shell::ui {

class EngineerPage : public QWidget, public config::ui::ParameterControls {
    Q_OBJECT
public:
    /// Builds the page on `container` (gbPage6). `sharedUnlock` is the switch state shared with the fire
    /// page; without one the page keeps its own (see unlockState()). `language` overrides the choice by
    /// the locale (tests).
    EngineerPage(EditorShell& shell, QWidget* container, EngineerUnlock* sharedUnlock = nullptr,
                 std::optional<CaptionLanguage> language = std::nullopt);
    ~EngineerPage() override;

    /// Chinese (PRC) locale -> the Chinese column, any other -> English.
    [[nodiscard]] static CaptionLanguage systemCaptionLanguage();
    [[nodiscard]] CaptionLanguage captionLanguage() const { return language_; }
    /// The text of a caption row in the page's language.
    [[nodiscard]] QString caption(int code) const { return form_.caption(code); }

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

    // The parameter values.
    void showValues(const config::ParameterEdits& values) override;
    [[nodiscard]] config::ParameterEdits parameterEdits() const override;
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

    EditorShell& shell_;
    CaptionLanguage language_;
    EngineerForm form_;
    const EngineerControls& c_;
    std::unique_ptr<EngineerUnlock> ownUnlock_;
    EngineerUnlock* unlock_ = nullptr;
    EngineerUnlock::PasswordPrompt prompt_;
    QPoint pressedAt_;
    /// The LED count text shown when the values hold no count (an image's count code without a number):
    /// the code is written back as it was until the edit changes.
    std::optional<QString> keptLedCountText_;
    std::function<void()> edited_;
    bool showing_ = false;  ///< values are being shown: their changes are one, said by the transfer
};

}  // namespace kqm::shell::ui
