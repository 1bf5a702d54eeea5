#pragma once
// The value dialog ("Input Value") of the macro editor: the distance of an X or Y move or a repeat count,
// typed with digits, "-" and backspace.

#include "macros/ui/NumberDialog.h"

namespace kqm::macros::ui {

class TForm7 : public NumberDialog {
    Q_OBJECT
public:
    /// `range`: number_rules::kSignedByte for a move (-128 .. 127), number_rules::kRepeatValue for a repeat count
    /// (0 .. 255).
    TForm7(shell::ui::EditorShell& shell, const text::NumberRule& range);
};

}  // namespace kqm::macros::ui
