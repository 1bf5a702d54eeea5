#pragma once
// The name dialog ("Macro Name") of the macro library: the user types a macro's name, at most 16 UTF-16
// code units (the 32 name bytes a library entry stores); OK hands the text to the window.

#include "keys/ui/KeyDialogFrame.h"

namespace kqm::macros::ui {

class TForm3 : public keys::ui::KeyDialogFrame {
    Q_OBJECT
public:
    /// Opens with an empty field.
    explicit TForm3(shell::ui::EditorShell& shell);

signals:
    /// OK or Enter: the field's text, empty included (the window decides what an empty name means).
    void confirmed(const QString& name);

protected:
    void confirmClicked() override;
    void clearClicked() override;
};

}  // namespace kqm::macros::ui
