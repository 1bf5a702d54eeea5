#pragma once
// The Advanced page's CPI levels and AIM key (gbPage2): a row per level with its label, current-level
// mark, eleven-step value bar, value text and colour swatch, and the AIM key's bar. The levels are
// parameter values of the window (`ParameterTransfer::values`): every click here changes them, and every
// change of them (a click here, the engineer page, a read) redraws the rows. The AIM level is the
// editor's (`EditorState::aimLevel`), changed here through `ParameterTransfer::setAimLevel`.

#include <QColor>
#include <QObject>
#include <array>
#include <functional>
#include <optional>

class QLabel;
class QRadioButton;
class QWidget;

namespace kqm::config::ui {
class ParameterTransfer;
}
namespace kqm::shell::ui {
class EditorShell;
}
namespace kqm::skin {
class SkinLabel;
class StepBar;
}  // namespace kqm::skin

namespace kqm::lighting::ui {

class AdvancedPage : public QObject {
    Q_OBJECT
public:
    static constexpr int kLevels = 7;
    static constexpr int kSteps = 11;

    AdvancedPage(shell::ui::EditorShell& shell, QWidget* page, config::ui::ParameterTransfer& transfer);
    ~AdvancedPage() override;

    /// A click on level n's label: the level after the last enabled one is added, the last one (3 .. 7)
    /// removed; the highest enabled level becomes the current one.
    void DPILevel_OnClick(int n);
    /// A click on level n's mark: an enabled level becomes the current one.
    void CurrentDPI_OnClick(int n);
    /// A click on step k of level n's bar: value index k - 1.
    void DPIValue_OnClick(int n, int k);
    /// A click on step k of the AIM key's bar.
    void AIMKeyValue_OnClick(int k);
    /// The AIM level the buttons take (a click on the bar, a choice on the engineer page): with no AIM key
    /// button the message is shown and the level is 500.
    void setAimLevel(int index);
    /// A click on level n's swatch: the palette picker (normal lamp) or the colour dialog (MCU lamp).
    void lbl_DPIColClick(int n);

    /// Draws every row from the parameter values and the AIM level.
    void redraw();

    [[nodiscard]] bool levelEnabled(int n) const { return n <= levelCount(); }
    [[nodiscard]] skin::StepBar& valueBar(int n) const { return *bars_[static_cast<std::size_t>(n - 1)]; }
    [[nodiscard]] skin::StepBar& aimBar() const { return *aimBar_; }

    /// Replaces the colour dialog of the MCU lamp (tests).
    using ColourChooser = std::function<std::optional<QColor>(const QColor& current)>;
    void setColourChooser(ColourChooser chooser) { chooseColour_ = std::move(chooser); }

private:
    void applyLanguage();
    [[nodiscard]] int levelCount() const;
    [[nodiscard]] QColor swatchColour(int n) const;
    void connectControls();

    shell::ui::EditorShell& shell_;
    config::ui::ParameterTransfer& transfer_;
    ColourChooser chooseColour_;
    QColor onColour_{34, 195, 230};
    QColor offColour_{200, 206, 212};
    bool singleStep_ = true;
    std::array<skin::SkinLabel*, kLevels> labels_{};
    std::array<skin::SkinLabel*, kLevels> marks_{};
    std::array<QRadioButton*, kLevels> radios_{};
    std::array<skin::StepBar*, kLevels> bars_{};
    std::array<QLabel*, kLevels> values_{};
    std::array<QLabel*, kLevels> swatchFrames_{};
    std::array<QLabel*, kLevels> swatches_{};
    std::array<skin::SkinLabel*, kLevels> swatchAreas_{};
    QLabel* aimLabel_ = nullptr;
    skin::StepBar* aimBar_ = nullptr;
    QLabel* aimValue_ = nullptr;
};

}  // namespace kqm::lighting::ui
