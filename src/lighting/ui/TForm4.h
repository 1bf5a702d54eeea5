#pragma once
// The colour picker of the normal lamp: seven swatches in the palette's colours, each with its mark; OK
// applies the marked one, Cancel clears the marks and stays open, the close mark leaves without a
// change. It does not block the main window and deletes itself when closed.

#include <array>
#include <functional>

#include "keys/ui/KeyDialogFrame.h"

namespace kqm::skin {
class SkinLabel;
}

namespace kqm::lighting::ui {

class TForm4 : public keys::ui::KeyDialogFrame {
    Q_OBJECT
public:
    /// `apply` gets the chosen palette index when OK is pressed with a swatch marked.
    TForm4(shell::ui::EditorShell& shell, std::function<void(int)> apply);

    /// Marks swatch n (1 .. 7).
    void lbl_DPIColClick(int n);
    [[nodiscard]] int pickedPaletteIndex() const { return picked_; }

protected:
    void confirmClicked() override;  // IB_ConfirmClick
    void clearClicked() override;    // IB_CancelClick

private:
    void showMarks();

    std::function<void(int)> apply_;
    std::array<QLabel*, 7> marks_{};
    int picked_ = -1;  ///< none
};

}  // namespace kqm::lighting::ui
