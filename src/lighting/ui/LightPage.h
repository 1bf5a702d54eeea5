#pragma once
// The Light page (gbPage3): the four two-way switches (lamp on/off, M+CPI, L+CPI, key mode memory), the
// MCU lamp's seven modes, its speed step row and LED count row, and the two key mode colour swatches.
// They are parameter values of the window (`ParameterTransfer::values`): every click here changes them,
// and every change of them (a click here, the engineer page, a read) redraws the page from them. The
// MCU lamp's controls show for the lamp kind of the image shown last, or the kind chosen on the
// engineer page since. The page picture prints the options' words; the click areas over them, the
// step pictures and the swatches are named for screen readers in the window's language.

#include <QColor>
#include <QObject>
#include <array>
#include <functional>
#include <optional>

#include "config/Parameters.h"

class QLabel;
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

class LightPage : public QObject {
    Q_OBJECT
public:
    static constexpr int kSwitches = 4;
    static constexpr int kModes = 7;
    static constexpr int kStepPictures = 8;
    static constexpr int kCountPictures = 10;

    LightPage(shell::ui::EditorShell& shell, QWidget* page, config::ui::ParameterTransfer& transfer);
    ~LightPage() override;

    /// A click on one side of switch `index` (0 .. 3, in page order); `on` is the left side.
    void switchClicked(int index, bool left);
    /// A click on mode n's label: mode n becomes the current one.
    void lbl_MCULEDModeClick(int n);
    /// A click on step picture p: speed step p - 1.
    void MCULEDStep_OnClick(int p);
    /// A click on count picture p: p + 3 LEDs.
    void MCULEDNum_OnClick(int p);
    /// A click on key mode k's swatch (1 or 2): the colour dialog.
    void IB_ModeColorClick(int keyMode);

    /// Draws the page from the parameter values.
    void redraw();

    [[nodiscard]] skin::StepBar& stepRow() const { return *stepRow_; }
    [[nodiscard]] skin::StepBar& countRow() const { return *countRow_; }
    [[nodiscard]] bool mcuLayout() const { return kind_ == config::LedType::Mcu; }

    using ColourChooser = std::function<std::optional<QColor>(const QColor& current)>;
    void setColourChooser(ColourChooser chooser) { chooseColour_ = std::move(chooser); }

private:
    struct SwitchMarks {
        skin::SkinLabel* left = nullptr;
        skin::SkinLabel* right = nullptr;
        QLabel* leftPicture = nullptr;
        QLabel* rightPicture = nullptr;
    };

    void applyLanguage();
    void connectControls();
    [[nodiscard]] QColor keyModeColour(int keyMode) const;

    shell::ui::EditorShell& shell_;
    config::ui::ParameterTransfer& transfer_;
    ColourChooser chooseColour_;
    std::optional<config::LedType> kind_;
    std::optional<config::LedType> shownLedType_;  ///< the lamp kind of the values last drawn
    std::array<SwitchMarks, kSwitches> switches_{};
    std::array<QLabel*, kModes> modeMarks_{};
    std::array<skin::SkinLabel*, kModes> modeLabels_{};
    skin::StepBar* stepRow_ = nullptr;
    skin::StepBar* countRow_ = nullptr;
    std::array<QLabel*, kStepPictures> stepNumbers_{};
    std::array<QLabel*, kCountPictures> countNumbers_{};
    std::array<QLabel*, 2> swatchFrames_{};
    std::array<QLabel*, 2> swatches_{};
    std::array<skin::SkinLabel*, 2> swatchAreas_{};
};

}  // namespace kqm::lighting::ui
