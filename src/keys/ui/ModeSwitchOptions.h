#pragma once
// The three mode-switch options of the office and game pages (long press of the middle key, long press
// of the CPI key, the gun key): a caption and an indicator picture each, mirroring the engineer page's
// check boxes cb_MidPress, cb_CPIPress and cb_GunPress (bits 0, 1 and 2 of image byte 0x001). Until the
// engineer page provides those boxes, hidden stand-ins of the same names hold the choices.

#include <QObject>
#include <QPointer>
#include <array>

#include "skin/ui/EditorShell.h"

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

    ModeSwitchOptions(skin::EditorShell& shell, QWidget* page);

    /// Places, shows and captions the options from the current layout and language.
    void applyLayout();
    /// The gun option appears on the game page only.
    void showForPage(skin::PageId page);
    /// Stand-ins take their state from DataBuf; every indicator follows its check box.
    void refresh();

    /// Option n (1..3) clicked: toggle its check box.
    void IB_ComboKeyClick(int n);

    /// The check box of option n: the engineer page's when it exists, else the stand-in.
    [[nodiscard]] QCheckBox* checkBox(int n);
    [[nodiscard]] bool usesStandIn(int n);

private:
    void showIndicator(int n);
    void boxToggled(int n, bool checked);
    [[nodiscard]] bool gunOptionShown(skin::PageId page);

    skin::EditorShell& shell_;
    QWidget* page_;
    std::array<QLabel*, kCount> indicators_{};
    std::array<skin::SkinLabel*, kCount> captions_{};
    std::array<QPointer<QCheckBox>, kCount> standIns_{};
    std::array<QPointer<QCheckBox>, kCount> watched_{};
};

}  // namespace kqm::keys::ui
