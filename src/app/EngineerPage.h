#pragma once
// The engineer page (page 6): a plain form, in the system's style, holding a control for every
// parameter of the mouse. Many of its controls are the storage behind the skinned pages; the transfer
// between DataBuf and the window reads and fills them by name. Its captions come from the fixed
// two-language table, chosen once by the user's locale. The logo's hidden switch unlocks the factory
// controls.

#include <QWidget>
#include <memory>
#include <optional>

#include "app/EngineerCaptionTable.h"
#include "app/EngineerUnlock.h"
#include "skin/ui/EditorShell.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace kqm::app {

struct NumberRule;

class EngineerPage : public QWidget {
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

    [[nodiscard]] EngineerUnlock& unlockState() { return *unlock_; }
    /// Replaces the access code dialog (tests).
    void setPasswordPrompt(EngineerUnlock::PasswordPrompt prompt) { prompt_ = std::move(prompt); }

    /// A double-click on the logo: the unlock switch, then its controls shown or hidden by the flag.
    void Img_Logo4DblClick();
    /// Shows or hides (enables or disables) the controls the logo's switch unlocks, by the shared flag.
    void applyEngineerUnlock();

    [[nodiscard]] QTabWidget* pageControl() const { return pages_; }

signals:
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
    void buildOperatorTab(QWidget* tab);
    void buildEngineerTab(QWidget* tab);
    void buildButtonRows(QWidget* bottom);
    void applyCaptions();
    void setStartState();
    void connectHandlers();
    QLineEdit* numberEdit(QWidget* parent, const QString& name, const NumberRule& rule);
    void dragWindow();

    // Handlers of the page's own controls.
    void cb_CPIStepChange();
    void TLRefreshMCULEDMode();
    void rb_NorLEDClick();
    void rb_MCULEDClick();
    void rb_SaveClick();
    void rb_NoSaveClick();
    void edt_MCULEDNumExit();

    skin::EditorShell& shell_;
    CaptionLanguage language_;
    std::unique_ptr<EngineerUnlock> ownUnlock_;
    EngineerUnlock* unlock_ = nullptr;
    EngineerUnlock::PasswordPrompt prompt_;
    QTabWidget* pages_ = nullptr;
    QPoint pressedAt_;
};

}  // namespace kqm::app
