#pragma once
// The key combination dialog ("Assembly Key"): the user checks modifiers and presses one key in the key
// field; Confirm hands the field's text and the keyboard code to the button being assigned.

#include <array>

#include "keys/TForm2State.h"
#include "keys/ui/KeyCodeMetaType.h"
#include "keys/ui/KeyDialogFrame.h"

class QCheckBox;

namespace kqm::keys::ui {

class TForm2 : public KeyDialogFrame {
    Q_OBJECT
public:
    explicit TForm2(shell::ui::EditorShell& shell);

    [[nodiscard]] const TForm2State& state() const { return dialog_; }

signals:
    /// Confirm: the key field's text and the code "02" + modifier bits + usage.
    void confirmed(const QString& name, const kqm::keys::KeyCode& code);

protected:
    bool keyPressed(const QKeyEvent& event) override;
    void confirmClicked() override;
    void clearClicked() override;

private:
    void refresh();

    TForm2State dialog_;
    std::array<QCheckBox*, 4> boxes_{};
};

}  // namespace kqm::keys::ui
