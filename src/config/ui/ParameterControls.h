#pragma once
// The controls that hold the mouse's parameters (the engineer page's): they show decoded parameters and
// hand back what they hold as edits. The transfer between DataBuf and the window talks to them only
// through this.

#include "config/Parameters.h"

namespace kqm::config::ui {

class ParameterControls {
public:
    virtual ~ParameterControls() = default;

    /// Every control shows its field; the controls' own change handlers run as they would on a click.
    virtual void showParameters(const Parameters& parameters) = 0;
    /// What the controls hold; a control without a choice gives no edit.
    [[nodiscard]] virtual ParameterEdits parameterEdits() const = 0;

protected:
    ParameterControls() = default;
    ParameterControls(const ParameterControls&) = default;
    ParameterControls& operator=(const ParameterControls&) = default;
};

}  // namespace kqm::config::ui
