#pragma once
// The transfer between DataBuf and the window's parameter controls. RefreshUI decodes DataBuf and shows
// it in the controls, takes the AIM level from the AIM key codes, and asks the pages that draw from those
// controls (Advanced, Light, the CPI and AIM displays) to redraw: `controlsRefreshed()`. UIToDataBuf
// writes the controls' edits back into DataBuf before a write; AIMKeyToDataBuf then writes the AIM
// level into every AIM key code.

#include <QObject>
#include <optional>
#include <span>
#include <string>

#include "config/Parameters.h"
#include "config/ui/ParameterControls.h"
#include "editor/EditorState.h"
#include "skin/TextLookup.h"

namespace kqm::config::ui {

/// Writes 0x0A, AIM level, 0x00 into every button of both key modes whose function is the AIM key, as
/// named in the current language, in the code lists and in DataBuf. `macroSlotNames` names the device
/// macro slots 1..4 (a base macro is never taken for the AIM key, whatever its name).
void aimKeyToDataBuf(editor::EditorState& state, const skin::TextLookup& text,
                     std::span<const std::string> macroSlotNames = {});

class ParameterTransfer : public QObject {
    Q_OBJECT
public:
    ParameterTransfer(editor::EditorState& state, ParameterControls& controls, QObject* parent = nullptr);

    /// DataBuf -> every parameter control, then `controlsRefreshed()`.
    void RefreshUI();
    /// Every parameter control -> DataBuf.
    void UIToDataBuf();
    /// The AIM level -> the AIM key codes of both key modes.
    void AIMKeyToDataBuf(const skin::TextLookup& text, std::span<const std::string> macroSlotNames = {});

    /// The lamp kind of the image shown last; none after the mouse was lost.
    [[nodiscard]] std::optional<LedType> ledType() const { return ledType_; }
    void clearLedType() { ledType_.reset(); }

signals:
    /// Every control holds DataBuf's values now: pages that draw from them redraw (CPI bars, lamp pages,
    /// AIM key, key mode swatches, switch pictures).
    void controlsRefreshed();

private:
    editor::EditorState& state_;
    ParameterControls& controls_;
    std::optional<LedType> ledType_;
};

}  // namespace kqm::config::ui
