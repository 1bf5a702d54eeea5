#pragma once
// The transfer between DataBuf and the window's parameter controls. The controls (most of them on the
// engineer page) are found by name in the window's widget tree, so a control that is missing is simply
// left out: its bytes keep their values.
//
// RefreshUI sets every control from DataBuf in a fixed order and then asks the pages that draw from
// those controls (Advanced, Light, the CPI and AIM displays) to redraw: `controlsRefreshed()`.
// UIToDataBuf folds the controls back into DataBuf before a write; AIMKeyToDataBuf then writes the AIM
// level into every AIM key code.

#include <QObject>
#include <span>
#include <string>

#include "config/DataBuf.h"
#include "config/EditorState.h"
#include "skin/TextLookup.h"
#include "skin/ui/EditorShell.h"

class QWidget;

namespace kqm::config::ui {

/// The lamp kind of the image shown last ("ZKLED" for the normal lamp, "MCULED" for the MCU lamp).
enum class LedKind { None, Normal, Mcu };

[[nodiscard]] QString ledKindText(LedKind kind);

/// DataBuf (and the code lists of `state`) -> controls under `root`. Also takes the AIM level from the
/// AIM key codes into `state.aimLevel`. Returns the lamp kind of the image.
LedKind refreshControls(QWidget& root, EditorState& state);

/// Controls under `root` -> DataBuf bytes 0x000..0x02E, 0x030..0x037, the Y corrections, the fire macro
/// colours, 0x0F2 and 0x0F8. Key codes, the fire macro table and the checksums are not touched.
void controlsToDataBuf(const QWidget& root, DataBuf& dataBuf);

/// Writes 0x0A, AIM level, 0x00 into every button of both key modes whose function is the AIM key, as
/// named in the current language, in the code lists and in DataBuf. `macroSlotNames` names the device
/// macro slots 1..4 (a base macro is never taken for the AIM key, whatever its name).
void aimKeyToDataBuf(EditorState& state, const skin::TextLookup& text, std::span<const std::string> macroSlotNames = {});

/// The three transfers over the main window.
class ParameterTransfer : public QObject {
    Q_OBJECT
public:
    explicit ParameterTransfer(skin::EditorShell& shell, QObject* parent = nullptr);

    /// DataBuf -> every parameter control, then `controlsRefreshed()`.
    void RefreshUI();
    /// Every parameter control -> DataBuf.
    void UIToDataBuf();
    /// The AIM level -> the AIM key codes of both key modes.
    void AIMKeyToDataBuf(std::span<const std::string> macroSlotNames = {});

    [[nodiscard]] LedKind ledKind() const { return ledKind_; }
    /// The mouse was lost: no lamp kind until the next image is shown.
    void clearLedKind() { ledKind_ = LedKind::None; }

signals:
    /// Every control holds DataBuf's values now: pages that draw from them redraw (CPI bars, lamp pages,
    /// AIM key, key mode swatches, switch pictures).
    void controlsRefreshed();

private:
    skin::EditorShell& shell_;
    LedKind ledKind_ = LedKind::None;
};

}  // namespace kqm::config::ui
