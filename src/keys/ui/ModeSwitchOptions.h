#pragma once
// The three mode-switch options of the office and game pages (long press of the middle key, long press
// of the CPI key, the gun key): a caption and an indicator picture each. The options live in bits 0, 1
// and 2 of image byte 0x001, which the indicators show; the engineer page's check boxes cb_MidPress,
// cb_CPIPress and cb_GunPress mirror them once the window has made that page and bound them here.

#include <QObject>
#include <array>

#include "shell/ui/EditorShell.h"

class QCheckBox;
class QLabel;

namespace kqm::skin {
class SkinLabel;
}

namespace kqm::keys::ui {

class ModeSwitchOptions : public QObject {
    Q_OBJECT
public:
    static constexpr int kCount = 3;

    using CheckBoxes = std::array<QCheckBox*, kCount>;

    ModeSwitchOptions(shell::ui::EditorShell& shell, QWidget* page);

    /// The engineer page's check boxes: from now on a click toggles the box, and a toggled box sets the bit.
    void bindCheckBoxes(const CheckBoxes& boxes);

    /// Places, shows and captions the options from the current layout and language.
    void applyLayout();
    /// The gun option appears on the game page only.
    void showForPage(shell::ui::PageId page);
    /// Every indicator follows its bit.
    void refresh();

    /// Option n (1..3) clicked: toggle its check box, or its bit while no boxes are bound.
    void IB_ComboKeyClick(int n);

    /// The bound check box of option n; null before bindCheckBoxes.
    [[nodiscard]] QCheckBox* checkBox(int n) const;

private:
    void showIndicator(int n);
    void setOption(int n, bool on);
    [[nodiscard]] bool optionOn(int n) const;
    [[nodiscard]] bool gunOptionShown(shell::ui::PageId page) const;

    shell::ui::EditorShell& shell_;
    QWidget* page_;
    std::array<QLabel*, kCount> indicators_{};
    std::array<skin::SkinLabel*, kCount> captions_{};
    CheckBoxes boxes_{};
};

}  // namespace kqm::keys::ui
