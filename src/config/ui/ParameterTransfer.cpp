#include "config/ui/ParameterTransfer.h"

#include "editor/ParameterApply.h"

namespace kqm::config::ui {

ParameterTransfer::ParameterTransfer(editor::EditorState& state, ParameterControls& controls, QObject* parent)
    : QObject(parent), state_(state), controls_(controls) {
    setObjectName(QStringLiteral("ParameterTransfer"));
    state_.parameters = controls_.parameterEdits();
    controls_.onEdited([this] { takeControls(); });
}

void ParameterTransfer::RefreshUI() {
    const Parameters parameters = editor::readParameters(state_);
    // The controls show what the tool starts from too; the values are then what they hold, as after any
    // change of them (a value no control can hold, as a level outside its list, is no choice).
    controls_.showValues(editsOf(parameters));
    if (parameters.aimLevel) controls_.showAimLevel(*parameters.aimLevel);
    ledType_ = parameters.ledType;
    takeControls();
    emit controlsRefreshed();
}

void ParameterTransfer::Apply() { editor::applyParameters(state_); }

void ParameterTransfer::change(const std::function<void(ParameterEdits&)>& edit) {
    edit(state_.parameters);
    controls_.showValues(state_.parameters);
    emit valuesChanged();
}

void ParameterTransfer::setAimLevel(int level) {
    state_.aimLevel = level;
    controls_.showAimLevel(level);
    emit valuesChanged();
}

void ParameterTransfer::takeControls() {
    state_.parameters = controls_.parameterEdits();
    emit valuesChanged();
}

}  // namespace kqm::config::ui
