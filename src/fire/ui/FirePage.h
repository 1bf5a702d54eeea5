#pragma once
// The fire page (gbPage5): the seven guns, the parameter rows of the chosen gun's fire macro records,
// and Confirm and Cancel. It opens for the game-mode button being assigned; its rows edit the window's
// working copy of the ten records and DataBuf's fire sections at once. Confirm assigns the gun's code to
// the button and hands the records to the copy that is written to the mouse; the window then writes the
// fire areas. A hidden switch on the page's background shows the fire macro editor. The records' colours
// and Y corrections that Apply writes are parameter values of the window (`ParameterTransfer`): the page
// changes them with what it changes.

#include <QColor>
#include <QObject>
#include <array>
#include <functional>
#include <optional>

#include "fire/FireMacroRecord.h"
#include "fire/ui/FireRow.h"
#include "fire/ui/FireStyle.h"
#include "shell/EngineerUnlock.h"

class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace kqm::config::ui {
class ParameterTransfer;
}
namespace kqm::shell::ui {
class EditorShell;
}
namespace kqm::skin {
class SkinLabel;
}  // namespace kqm::skin
namespace kqm::macros::ui {
class PictureButton;
}

namespace kqm::fire::ui {

class FireMacroEditor;

class FirePage : public QObject {
    Q_OBJECT
public:
    static constexpr int kGunCount = 7;
    static constexpr int kRowCount = 3;

    FirePage(shell::ui::EditorShell& shell, QWidget* page, shell::EngineerUnlock& unlock,
             config::ui::ParameterTransfer& parameters);
    ~FirePage() override;

    /// Opens the page for button `button` (1 .. 9) of key mode `profile` (1 office, 2 game), on gun 1.
    void Key_FireMacroClick(int profile, int button);
    /// Chooses gun 1 .. 7 and shows its rows.
    void Btn_FireClick(int gun);
    void Btn_FireConfirmClick();
    /// Cancel, also Escape: leaves the page and writes nothing (the edits stay for the next Apply).
    void Btn_FireExitClick();
    /// The records were replaced from outside (an imported fire macro area): the rows and the editor
    /// show them anew.
    void recordsReplaced();
    /// The hidden switch of the page's background: shows or hides the fire macro editor.
    void Img_Base_5DblClick();

    [[nodiscard]] int chosenGun() const { return gun_; }
    [[nodiscard]] FireRow& row(int number) const { return *rows_[static_cast<std::size_t>(number - 1)]; }
    [[nodiscard]] FireMacroEditor& editor() const { return *editor_; }

    /// Replaces the access code prompt and the colour dialog (tests).
    void setPasswordPrompt(shell::EngineerUnlock::PasswordPrompt prompt) { prompt_ = std::move(prompt); }
    using ColourChooser = std::function<std::optional<QColor>(const QColor& current)>;
    void setColourChooser(ColourChooser chooser) { chooseColour_ = std::move(chooser); }

signals:
    /// The gun's code was assigned to the button, and the records wait in the mouse's copy: the window
    /// writes the fire areas now.
    void confirmed(int profile, int button);
    /// The page was left (Confirm or Cancel): the window shows the office and game page again.
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyLanguage();
    void showGunPictures(int hovered);
    /// The record shown in row `row` of the chosen gun (1 .. 10).
    [[nodiscard]] int recordOfRow(int row) const;
    void loadRow(FireRow& row, int record);
    void fieldEdited(FireRow& row, RowField field, const QString& text);
    void releaseClicked(FireRow& row);
    void colourClicked(FireRow& row);
    void closePage(macros::ui::PictureButton& pressed);
    /// Escape is Cancel while the page shows, unless the editor's menu is open or a recording runs.
    [[nodiscard]] bool leavesByEscape() const;
    /// The record's Y correction as the page shows it, into the engineer page's edit too.
    void showCorrection(FireRow& row, int record);
    /// The editor changed record `record`: its table byte follows, and the rows show it again.
    void editorChangedRecord(int record);

    shell::ui::EditorShell& shell_;
    QWidget* page_;
    shell::EngineerUnlock& unlock_;
    config::ui::ParameterTransfer& parameters_;
    FireStyle style_;
    shell::EngineerUnlock::PasswordPrompt prompt_;
    ColourChooser chooseColour_;
    QLabel* base_ = nullptr;  // Img_Base_5
    std::array<QLabel*, kGunCount> gunPictures_{};
    std::array<skin::SkinLabel*, kGunCount> gunButtons_{};
    std::array<QRadioButton*, kGunCount> gunRadios_{};
    std::array<QLabel*, 5> modePictures_{};
    std::array<FireRow*, kRowCount> rows_{};
    macros::ui::PictureButton* confirm_ = nullptr;
    macros::ui::PictureButton* exit_ = nullptr;
    FireMacroEditor* editor_ = nullptr;
    std::array<ParamPositions, kFireRecordCount> positions_{};
    int gun_ = 1;
    int profile_ = 0;
    int button_ = 0;
};

}  // namespace kqm::fire::ui
