#pragma once
// The transfer between DataBuf, the parameter values and the window's parameter controls. RefreshUI
// decodes DataBuf and shows it in the controls, takes the AIM level from the AIM key codes, and says
// `controlsRefreshed()`. The parameter values live in `EditorState::parameters`: what a read showed, then
// every change of the controls or of a page (`change`, `setAimLevel`), each said by `valuesChanged()`,
// on which the skinned pages redraw. Apply hands them to the Apply shared with the tool
// (`editor::applyParameters`): DataBuf, the AIM key codes and the image.

#include <QObject>
#include <functional>
#include <optional>

#include "config/Parameters.h"
#include "config/ui/ParameterControls.h"
#include "editor/EditorState.h"

namespace kqm::config::ui {

class ParameterTransfer : public QObject {
    Q_OBJECT
public:
    ParameterTransfer(editor::EditorState& state, ParameterControls& controls, QObject* parent = nullptr);

    /// DataBuf -> every parameter control and the parameter values, then `controlsRefreshed()`.
    void RefreshUI();
    /// The parameter values and the AIM level -> DataBuf, the AIM key codes of both key modes and the
    /// image, ready to be written.
    void Apply();

    /// The parameter values the window holds.
    [[nodiscard]] const ParameterEdits& values() const { return state_.parameters; }
    /// A page's change of the parameter values: the controls show them, then `valuesChanged()`.
    void change(const std::function<void(ParameterEdits&)>& edit);
    /// A page's change of the AIM level (`EditorState::aimLevel`): its control shows it, then
    /// `valuesChanged()`. The AIM key buttons take it with the next Apply.
    void setAimLevel(int level);

    /// The lamp kind of the image shown last; none after the mouse was lost.
    [[nodiscard]] std::optional<LedType> ledType() const { return ledType_; }
    void clearLedType() { ledType_.reset(); }

signals:
    /// Every control holds DataBuf's values now: pages that draw from them redraw (CPI bars, lamp pages,
    /// AIM key, key mode swatches, switch pictures).
    void controlsRefreshed();
    /// The parameter values changed (a read was shown, or a control was changed).
    void valuesChanged();

private:
    /// What the controls hold becomes the parameter values.
    void takeControls();

    editor::EditorState& state_;
    ParameterControls& controls_;
    std::optional<LedType> ledType_;
};

}  // namespace kqm::config::ui
