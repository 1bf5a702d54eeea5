#pragma once
// The controls of the mouse's parameters (the engineer page's): they show parameter values, hand back
// what they hold as parameter values and say when they were changed. The transfer between DataBuf and the
// window talks to them only through this.

#include <functional>

#include "config/Parameters.h"

namespace kqm::config::ui {

class ParameterControls {
public:
    virtual ~ParameterControls() = default;

    /// Every control shows its value (an absent value leaves the control as it is); the controls' own
    /// change handlers run as they would on a click, the parameter values are not taken from them.
    virtual void showValues(const ParameterEdits& values) = 0;
    /// The AIM level's control shows `level`.
    virtual void showAimLevel(int level) = 0;
    /// What the controls hold; a control without a choice gives no edit.
    [[nodiscard]] virtual ParameterEdits parameterEdits() const = 0;
    /// `edited` runs after any of the controls changed (by the person or a page), not while they show
    /// values.
    virtual void onEdited(std::function<void()> edited) = 0;

protected:
    ParameterControls() = default;
    ParameterControls(const ParameterControls&) = default;
    ParameterControls& operator=(const ParameterControls&) = default;
};

}  // namespace kqm::config::ui
