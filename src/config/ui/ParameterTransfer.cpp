#include "config/ui/ParameterTransfer.h"

#include "editor/ParameterApply.h"

namespace kqm::config::ui {

ParameterTransfer::ParameterTransfer(editor::EditorState& state, ParameterControls& controls, QObject* parent)
    : QObject(parent), state_(state), controls_(controls) {
    setObjectName(QStringLiteral("ParameterTransfer"));
}

void ParameterTransfer::RefreshUI() {
    const Parameters parameters = editor::readParameters(state_);
    controls_.showParameters(parameters);
    ledType_ = parameters.ledType;
    emit controlsRefreshed();
}

void ParameterTransfer::Apply() { editor::applyParameters(state_, controls_.parameterEdits()); }

}  // namespace kqm::config::ui
