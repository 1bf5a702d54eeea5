#pragma once
// The pause dialog ("Input Delay Time") of the macro editor: a pause of 0 to 2040 milliseconds, typed
// with digits and backspace.

#include "macros/ui/NumberDialog.h"

namespace kqm::macros::ui {

class TForm6 : public NumberDialog {
    Q_OBJECT
public:
    explicit TForm6(shell::ui::EditorShell& shell);
};

}  // namespace kqm::macros::ui
