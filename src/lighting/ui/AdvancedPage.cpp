/*
 * Drives the Advanced page's seven CPI level rows and the AIM key bar. The constructor creates
 * every widget once and wires their clicks to the handlers. applyLanguage places and styles the
 * widgets from the layout section, then redraws. The handlers write through
 * ParameterTransfer::change or setAimLevel and draw nothing themselves. redraw runs when the
 * transfer reports changed or refreshed values, or after a language change, and reads which levels
 * are enabled, which is current, and each level's step and colour afresh from the transfer's
 * values.
 */
#include "lighting/ui/AdvancedPage.h"

#include <QColorDialog>
#include <QLabel>
#include <QRadioButton>
#include <algorithm>

#include "config/ui/ParameterTransfer.h"
#include "lighting/ui/LevelPalette.h"
#include "lighting/ui/TForm4.h"
#include "shell/ui/EditorShell.h"
#include "skin/LayoutReader.h"
#include "skin/ui/LayoutColors.h"
#include "skin/ui/SkinLabel.h"
#include "skin/ui/StepBar.h"

namespace kqm::lighting::ui {
namespace {

constexpr QSize kLabelSize(64, 20);
constexpr QSize kValueSize(56, 20);
constexpr QSize kSwatchSize(38, 20);
constexpr std::uint8_t kAimKeyType = 0x0A;
constexpr int kMinLevels = 2;

QString numbered(const char* pattern, int number) { return QString::fromLatin1(pattern).arg(number); }

void paint(QWidget* widget, const QColor& text) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, text);
    widget->setPalette(palette);
}

// A missing value counts as 0, and any other value is held to one colour byte, 0..255.
int byteOf(const std::optional<int>& value) { return std::clamp(value.value_or(0), 0, 255); }

}  // namespace

AdvancedPage::AdvancedPage(shell::ui::EditorShell& shell, QWidget* page, config::ui::ParameterTransfer& transfer)
    : QObject(page), shell_(shell), transfer_(transfer) {
    setObjectName(QStringLiteral("AdvancedPage"));
    const auto& pictures = shell_.pictures();
    for (int n = 1; n <= kLevels; ++n) {
        const auto k = static_cast<std::size_t>(n - 1);
        // Level n's widgets sit at index n - 1 of each array, and their names carry n, as Img_DPI3
        // for level 3; the click lambdas capture n itself.
        marks_[k] = new skin::SkinLabel(page);
        marks_[k]->setObjectName(numbered("Img_DPI%1", n));
        marks_[k]->setCursor(Qt::PointingHandCursor);
        pictures.show(marks_[k], QStringLiteral("CbS_D"));
        connect(marks_[k], &skin::SkinLabel::clicked, this, [this, n] { CurrentDPI_OnClick(n); });
        // The radio button stays hidden; redraw checks the one that belongs to the current level.
        radios_[k] = new QRadioButton(page);
        radios_[k]->setObjectName(numbered("rb_DPI%1", n));
        radios_[k]->hide();
        labels_[k] = new skin::SkinLabel(page);
        labels_[k]->setObjectName(numbered("lbl_DPI%1", n));
        labels_[k]->setText(numbered("CPI %1", n));
        labels_[k]->setCursor(Qt::PointingHandCursor);
        connect(labels_[k], &skin::SkinLabel::clicked, this, [this, n] { DPILevel_OnClick(n); });
        bars_[k] = new skin::StepBar(numbered("Img_DPI%1_", n), kSteps, QStringLiteral("Bar2_E"),
                                     QStringLiteral("Bar2_D"), pictures, page);
        connect(bars_[k], &skin::StepBar::stepClicked, this, [this, n](int step) { DPIValue_OnClick(n, step); });
        values_[k] = new QLabel(page);
        values_[k]->setObjectName(numbered("lbl_DPI%1Value", n));
        swatchFrames_[k] = new QLabel(page);
        swatchFrames_[k]->setObjectName(numbered("Img_DPI%1Col", n));
        swatches_[k] = new QLabel(page);
        swatches_[k]->setObjectName(numbered("cs_DPI%1Col", n));
        swatchAreas_[k] = new skin::SkinLabel(page);
        swatchAreas_[k]->setObjectName(numbered("lbl_DPI%1Col", n));
        swatchAreas_[k]->setCursor(Qt::PointingHandCursor);
        connect(swatchAreas_[k], &skin::SkinLabel::clicked, this, [this, n] { lbl_DPIColClick(n); });
    }
    aimLabel_ = new QLabel(page);
    aimLabel_->setObjectName(QStringLiteral("lbl_AIMKey"));
    aimBar_ = new skin::StepBar(QStringLiteral("Img_AIMKey_"), kSteps, QStringLiteral("Bar2_E"),
                                QStringLiteral("Bar2_D"), pictures, page);
    connect(aimBar_, &skin::StepBar::stepClicked, this, &AdvancedPage::AIMKeyValue_OnClick);
    aimValue_ = new QLabel(page);
    aimValue_->setObjectName(QStringLiteral("lbl_AIMKeyValue"));

    // The default chooser is the modal colour dialog; cancelling it gives an invalid colour, which
    // is reported as no choice.
    chooseColour_ = [page](const QColor& current) -> std::optional<QColor> {
        const QColor chosen = QColorDialog::getColor(current, page);
        if (!chosen.isValid()) return std::nullopt;
        return chosen;
    };
    connect(&shell_, &shell::ui::EditorShell::languageApplied, this, &AdvancedPage::applyLanguage);
    connect(&transfer_, &config::ui::ParameterTransfer::controlsRefreshed, this, &AdvancedPage::redraw);
    connectControls();
    applyLanguage();
}

AdvancedPage::~AdvancedPage() = default;

void AdvancedPage::connectControls() {
    connect(&transfer_, &config::ui::ParameterTransfer::valuesChanged, this, &AdvancedPage::redraw);
}

void AdvancedPage::applyLanguage() {
    skin::LayoutReader layout(shell_.layoutDocument(), shell_.layoutSection());
    onColour_ = skin::toQColor(layout.color("Color_D_Selected"));
    offColour_ = skin::toQColor(layout.color("Color_D_notSelected"));
    QFont font = shell_.languageFont();
    font.setPointSize(layout.pointSize('D'));
    const QColor border = skin::toQColor(layout.color("Color_D_Border"));
    for (int n = 1; n <= kLevels; ++n) {
        const auto k = static_cast<std::size_t>(n - 1);
        const QString stem = numbered("DPI%1", n);
        // Layout keys are the level stem plus a suffix: level 2's mark reads DPI2_Check, its bar
        // DPI2_Steps, its value DPI2_Value and its swatch DPI2_Color.
        const auto markAt = layout.position((stem + QStringLiteral("_Check")).toStdString());
        marks_[k]->move(markAt.x, markAt.y);
        const auto labelAt = layout.position(stem.toStdString());
        labels_[k]->setGeometry(labelAt.x, labelAt.y, kLabelSize.width(), kLabelSize.height());
        labels_[k]->setFont(font);
        const auto steps = layout.stepRow((stem + QStringLiteral("_Steps")).toStdString());
        bars_[k]->place({steps.origin.x, steps.origin.y}, steps.gap);
        const auto valueAt = layout.position((stem + QStringLiteral("_Value")).toStdString());
        values_[k]->setGeometry(valueAt.x, valueAt.y, kValueSize.width(), kValueSize.height());
        values_[k]->setFont(font);
        paint(values_[k], offColour_);
        const auto colourAt = layout.position((stem + QStringLiteral("_Color")).toStdString());
        const QRect area(colourAt.x, colourAt.y, kSwatchSize.width(), kSwatchSize.height());
        swatchFrames_[k]->setGeometry(area);
        swatchFrames_[k]->setStyleSheet(QStringLiteral("border: 1px solid %1; border-radius: 3px;").arg(border.name()));
        // The colour itself sits 3 pixels inside the bordered frame on each side.
        swatches_[k]->setGeometry(area.adjusted(3, 3, -3, -3));
        swatchAreas_[k]->setGeometry(area);
        // The click area shares the frame's rectangle and is raised above the frame and swatch so
        // that it receives the clicks.
        swatchAreas_[k]->raise();
    }
    const auto aimAt = layout.position("AIMKey");
    aimLabel_->setGeometry(aimAt.x, aimAt.y, kLabelSize.width(), kLabelSize.height());
    aimLabel_->setFont(font);
    aimLabel_->setText(shell_.langText("Str222"));
    paint(aimLabel_, offColour_);
    const auto aimSteps = layout.stepRow("AIMKey_Steps");
    aimBar_->place({aimSteps.origin.x, aimSteps.origin.y}, aimSteps.gap);
    const auto aimValueAt = layout.position("AIMKey_Value");
    aimValue_->setGeometry(aimValueAt.x, aimValueAt.y, kValueSize.width(), kValueSize.height());
    aimValue_->setFont(font);
    paint(aimValue_, offColour_);
    // Positions, fonts and texts change with the language, so the rows are redrawn at once.
    redraw();
}

int AdvancedPage::levelCount() const {
    // The stored item is a count index: index 3 means 3 + 2 = 5 levels. The result stays within
    // 2..7, and a missing or negative index enables all seven.
    const int index = transfer_.values().levelCountItem.value_or(-1);
    return index < 0 ? kLevels : std::clamp(index + kMinLevels, kMinLevels, kLevels);
}

QColor AdvancedPage::swatchColour(int n) const {
    const auto k = static_cast<std::size_t>(n - 1);
    const auto& values = transfer_.values();
    // Only an MCU lamp reads the level's three RGB entries at 3k..3k+2, so level 3 uses entries 6,
    // 7 and 8. Any other lamp type, or none, uses the palette item, which is -1 when unset.
    if (transfer_.ledType() == config::LedType::Mcu) {
        return {byteOf(values.levelRgb[3 * k]), byteOf(values.levelRgb[3 * k + 1]), byteOf(values.levelRgb[3 * k + 2])};
    }
    return paletteColour(values.levelColourItems[k].value_or(-1));
}

void AdvancedPage::redraw() {
    singleStep_ = shell_.generalConfig().singleStepStyle();
    const int count = levelCount();
    // The stored level is zero-based; with none stored, current is 0 and no mark shows as
    // selected.
    const int current = transfer_.values().currentLevel.value_or(-1) + 1;
    for (int n = 1; n <= kLevels; ++n) {
        const auto k = static_cast<std::size_t>(n - 1);
        const bool enabled = n <= count;
        paint(labels_[k], enabled ? onColour_ : offColour_);
        bars_[k]->setEnabled(enabled);
        // Disabled levels let clicks pass through their mark and swatch, while the label keeps
        // taking clicks, which DPILevel_OnClick needs to add the next level.
        for (skin::SkinLabel* area : {marks_[k], swatchAreas_[k]}) {
            area->setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
            area->setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
        }
        shell_.pictures().show(marks_[k], n == current ? QStringLiteral("CbS_E") : QStringLiteral("CbS_D"));
        if (n == current) radios_[k]->setChecked(true);
        // A level without a value shows the first value's text and keeps its bar.
        const int value = transfer_.values().levelValueItems[k].value_or(-1);
        // The bar shows value + 1 steps, so index 0 lights one step; with no stored value the bar
        // keeps what it showed before.
        if (value >= 0) bars_[k]->show(value + 1, singleStep_);
        values_[k]->setText(shell_.langText(
            QStringLiteral("Str3%1").arg(std::max(value, 0), 2, 10, QChar('0')).toLatin1().constData()));
        const QColor colour = swatchColour(n);
        if (colour.isValid()) {
            swatches_[k]->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;").arg(colour.name()));
        }
    }
    // The AIM level is held to the bar's 11 steps, index 0..10.
    const int aim = std::clamp(shell_.state().aimLevel, 0, kSteps - 1);
    aimBar_->show(aim + 1, singleStep_);
    aimValue_->setText(shell_.langText(QStringLiteral("Str3%1").arg(aim, 2, 10, QChar('0')).toLatin1().constData()));
}

void AdvancedPage::DPILevel_OnClick(int n) {
    int count = levelCount();
    // Only the label right after the last enabled level adds one, and only the last level removes
    // one when at least 3 are enabled, so the count stays within 2..7. With 5 levels, level 6
    // gives 6, level 5 gives 4, and any other level leaves 5.
    if (n == count + 1 && n <= kLevels) {
        ++count;
    } else if (n == count && n >= 3) {
        --count;
    }
    // As a count chosen on the engineer page, the highest level becomes the current one; an unchanged
    // count does the same here.
    transfer_.change([count](config::ParameterEdits& values) {
        values.levelCountItem = count - kMinLevels;
        values.currentLevel = count - 1;
    });
}

void AdvancedPage::CurrentDPI_OnClick(int n) {
    if (!levelEnabled(n)) return;
    transfer_.change([n](config::ParameterEdits& values) { values.currentLevel = n - 1; });
}

void AdvancedPage::DPIValue_OnClick(int n, int k) {
    if (!levelEnabled(n)) return;
    // Steps are numbered from 1, so step 1 stores value index 0 for the level.
    transfer_.change([n, k](config::ParameterEdits& values) { values.levelValueItems[std::size_t(n - 1)] = k - 1; });
}

void AdvancedPage::AIMKeyValue_OnClick(int k) { setAimLevel(k - 1); }

void AdvancedPage::setAimLevel(int index) {
    const auto& state = shell_.state();
    const auto isAimKey = [](const keys::KeyCode& code) { return code.type() == kAimKeyType; };
    // An AIM key button is one whose code has type kAimKeyType, looked for among both the office
    // and the game codes.
    const bool anyAimKey = std::any_of(state.officeCodes.begin(), state.officeCodes.end(), isAimKey) ||
                           std::any_of(state.gameCodes.begin(), state.gameCodes.end(), isAimKey);
    // With no such button, the level is set to 0 whatever index was asked for, and the user is
    // shown the message text.
    if (!anyAimKey) {
        transfer_.setAimLevel(0);
        shell_.RefreshFormMessagDialog(shell_.langText("AimKeyMissing"));
        return;
    }
    // The buttons' codes take the new level with the next Apply.
    transfer_.setAimLevel(std::clamp(index, 0, kSteps - 1));
}

void AdvancedPage::lbl_DPIColClick(int n) {
    if (!levelEnabled(n)) return;
    const auto type = transfer_.ledType();
    if (!type) return;  // no image shown yet
    const auto k = static_cast<std::size_t>(n - 1);
    if (*type == config::LedType::Normal) {
        // A normal lamp picks one of the palette entries; the picker opens without blocking, and
        // its callback stores the chosen index for this level.
        auto* picker = new TForm4(shell_, [this, k](int index) {
            transfer_.change([k, index](config::ParameterEdits& values) { values.levelColourItems[k] = index; });
        });
        picker->show();
        return;
    }
    // Any other lamp type goes through the chooser, which setColourChooser may have left empty; an
    // empty chooser or a cancelled choice changes nothing.
    if (!chooseColour_) return;
    const auto chosen = chooseColour_(swatchColour(n));
    if (!chosen || !chosen->isValid()) return;
    const std::array<int, 3> parts{chosen->red(), chosen->green(), chosen->blue()};
    // The three parts are written in one change, into the level's entries 3k, 3k + 1 and 3k + 2.
    transfer_.change([k, &parts](config::ParameterEdits& values) {
        for (std::size_t part = 0; part < parts.size(); ++part) values.levelRgb[3 * k + part] = parts[part];
    });
}

}  // namespace kqm::lighting::ui
