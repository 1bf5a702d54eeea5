#include "macros/ui/TForm7.h"

namespace kqm::macros::ui {

TForm7::TForm7(shell::ui::EditorShell& shell, const text::NumberRule& range)
    : NumberDialog(shell, QStringLiteral("TForm7"), QStringLiteral("Edt_Value"), "Str523", range, true) {}

}  // namespace kqm::macros::ui
