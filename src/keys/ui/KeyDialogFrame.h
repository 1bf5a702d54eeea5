#pragma once
// The frame shared by the small dialogs: a frameless, always-on-top dialog on the "Msg" picture with a
// title, one field that keeps the input focus, two picture buttons ("BtnS") and a close mark ("ExitS"),
// all placed and coloured by the dialog's layout group. The field either captures key presses (the key
// dialogs: read-only, every key goes to the dialog) or takes typed text (the name and number dialogs:
// editable, Enter confirms). A new dialog is made for every opening and deletes itself when closed.
// Tab reaches the buttons, and Enter or Space presses them.
//
// A key field captures while it holds the focus: every key goes to the dialog, Tab, Enter and Escape
// included. Once a key is taken and every key pressed since is released, the capture ends and the focus
// moves on to Confirm, so Enter confirms, Tab walks the dialog's controls and Escape closes it, as in the
// desktop's own shortcut editors. Tab passes the field by; a click on it or Clear captures again.

#include <QDialog>
#include <string_view>
#include <vector>

#include "shell/ui/EditorShell.h"

class QKeyEvent;
class QLabel;
class QLineEdit;

namespace kqm::skin {
class SkinLabel;
}

namespace kqm::keys::ui {

/// The layout keys of one dialog group.
struct DialogLayoutKeys {
    char group;                   ///< 'K' or 'L': Size_<group>, Color_<group>
    std::string_view title;       ///< "AKT": title position
    std::string_view field;       ///< "AKC": key field position and width (_W)
    std::string_view fieldColor;  ///< "Color_K_AK": the key field's text colour
    std::string_view confirm;     ///< "AK_Cfm"
    std::string_view clear;       ///< "AK_Clear"
    std::string_view close;       ///< "AK_Close"
};

/// The language keys of the title and the two buttons.
struct DialogTextKeys {
    std::string_view title;
    std::string_view confirm;
    std::string_view clear;
};

/// What the dialog's field is for.
enum class FieldMode {
    KeyCapture,  ///< read-only; while it has the focus every key press goes to keyPressed(), Escape and Enter
                 ///< included, until a taken key is released
    Text,        ///< editable; Enter confirms, the other keys edit the text
    None,        ///< no field: a dialog of its own controls (the lamp colour picker)
};

class KeyDialogFrame : public QDialog {
    Q_OBJECT
public:
    /// The dialog's one field, in either mode.
    [[nodiscard]] QLineEdit* field() const { return field_; }
    [[nodiscard]] QLineEdit* keyField() const { return field_; }

protected:
    KeyDialogFrame(shell::ui::EditorShell& shell, const QString& name, const QString& fieldName,
                   const DialogLayoutKeys& layout, const DialogTextKeys& texts, int extraTop,
                   FieldMode mode = FieldMode::KeyCapture);

    /// A key pressed in the key field (key capture only). True when the dialog took it as its key: the
    /// capture then ends once every key pressed meanwhile is released.
    virtual bool keyPressed(const QKeyEvent& event) {
        (void)event;
        return false;
    }
    /// The confirm button, or Enter in a text field.
    virtual void confirmClicked() = 0;
    virtual void clearClicked() = 0;

    /// Shows `text` in the key field.
    void showKeyText(const std::string& text);
    /// Gives the field the focus back; a text field gets its whole text selected, so typing replaces it.
    /// Without a field, the dialog's first control of its own takes the focus.
    void returnFocus();

    [[nodiscard]] shell::ui::EditorShell& shell() const { return shell_; }
    /// The group's text colour and size, for controls of the derived dialog.
    [[nodiscard]] const QColor& textColor() const { return textColor_; }
    [[nodiscard]] int textSize() const { return textSize_; }

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    skin::SkinLabel* addPictureButton(const QString& stem, const char* picture, std::string_view layoutStem,
                                      const QString& caption, const char* normal, const char* hover,
                                      const char* pressed);

    /// A key field's key press or release; true when the field keeps it.
    bool captureKey(QEvent* event);

    shell::ui::EditorShell& shell_;
    int extraTop_;
    FieldMode mode_;
    QLineEdit* field_ = nullptr;
    std::vector<QWidget*> buttons_;  ///< Confirm, Clear, Close
    std::vector<int> held_;          ///< keys pressed in the key field and not yet released
    bool taken_ = false;             ///< a key was taken since the field got the focus
    QColor textColor_;
    int textSize_ = 10;
};

}  // namespace kqm::keys::ui
