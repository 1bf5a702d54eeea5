/*
 * Runs the one-key dialog on the shared key dialog frame, around a TForm5State that is told at
 * construction whether it produces a press line or a release line. Each key press redraws the key
 * field from that state, and Clear cancels the state and redraws the field.
 */
#include "keys/ui/TForm5.h"

#include "keys/ui/VirtualKeys.h"

namespace kqm::keys::ui {
namespace {
constexpr DialogLayoutKeys kLayout{'L', "MNT", "MNC", "Color_L_MN", "MN_Cfm", "MN_Clear", "MN_Close"};
constexpr DialogTextKeys kTexts{TForm5StateTexts::title, TForm5StateTexts::ok, TForm5StateTexts::cancel};
}  // namespace

TForm5::TForm5(shell::ui::EditorShell& shell, KeyEventKind wanted)
    : KeyDialogFrame(shell, QStringLiteral("TForm5"), QStringLiteral("Edt_EditKey"), kLayout, kTexts, 0),
      dialog_(wanted) {}

bool TForm5::keyPressed(const QKeyEvent& event) {
    dialog_.keyPressed(virtualKeyOf(event));
    showKeyText(dialog_.keyFieldText());
    // Returning hasKey tells the frame that the press was taken only once the state holds a key.
    return dialog_.hasKey();
}

void TForm5::confirmClicked() {
    // Without a key there is nothing to insert: the dialog closes and the editor changes nothing.
    if (const auto result = dialog_.confirm()) {
        emit confirmed(QString::fromStdString(result->name), QString::fromStdString(result->line));
    }
    accept();
}

void TForm5::clearClicked() {
    dialog_.cancel();
    showKeyText(dialog_.keyFieldText());
}

}  // namespace kqm::keys::ui
