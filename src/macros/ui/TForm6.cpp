#include "macros/ui/TForm6.h"

namespace kqm::macros::ui {

TForm6::TForm6(shell::ui::EditorShell& shell)
    : NumberDialog(shell, QStringLiteral("TForm6"), QStringLiteral("Edt_Delay"), "Str521", text::number_rules::kPauseMs,
                   false) {}

}  // namespace kqm::macros::ui
