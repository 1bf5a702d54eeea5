#pragma once
// The one-key dialog ("Input One Key") of the macro editor: the user presses one key, any key; OK hands
// its name and the macro event line of a press or a release to the editor.

#include "keys/TForm5State.h"
#include "keys/ui/KeyDialogFrame.h"

namespace kqm::keys::ui {

class TForm5 : public KeyDialogFrame {
    Q_OBJECT
public:
    TForm5(shell::ui::EditorShell& shell, KeyEventKind wanted);

    [[nodiscard]] const TForm5State& state() const { return dialog_; }

signals:
    /// OK with a key: the key field's text and the event line ("F5 CODE:823E").
    void confirmed(const QString& name, const QString& line);

protected:
    bool keyPressed(const QKeyEvent& event) override;
    void confirmClicked() override;
    void clearClicked() override;

private:
    TForm5State dialog_;
};

}  // namespace kqm::keys::ui
