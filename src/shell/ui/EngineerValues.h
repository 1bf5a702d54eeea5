#pragma once
// The engineer page's parameter mapping: the parameter values shown in its controls, and what its
// controls hold read back as parameter values. A list shows an item by its index, an edit a number, a
// radio pair a bit; an item outside its list is no choice.

#include "config/Parameters.h"
#include "shell/ui/EngineerControls.h"

namespace kqm::shell::ui {

/// Every control shows its value; an absent value leaves its control as it is. The controls' change
/// handlers run as they would on a click (the level count's also when the count is the one shown: it
/// refills the current level's list).
void showValues(const EngineerControls& controls, const config::ParameterEdits& values);

/// What the controls hold: a list without a choice gives -1, an edit without a number no value.
[[nodiscard]] config::ParameterEdits valuesShown(const EngineerControls& controls);

}  // namespace kqm::shell::ui
