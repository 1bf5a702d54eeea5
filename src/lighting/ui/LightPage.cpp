/*
 * Builds the Light page's widgets on an existing page widget, places and names them from the skin
 * layout, and keeps them in step with the parameter values held by ParameterTransfer. Click
 * handlers never draw anything themselves: each one passes an edit to transfer_.change. The page
 * redraws when transfer_ emits valuesChanged or controlsRefreshed. applyLanguage positions every
 * widget, sets the screen reader names and then calls redraw. redraw reads the values and the lamp
 * kind in kind_ to choose which marks are lit and which controls are visible. The constructor
 * creates every widget before applyLanguage runs, because placement and redraw dereference all the
 * stored pointers.
 */
#include "lighting/ui/LightPage.h"

#include <QColorDialog>
#include <QLabel>
#include <algorithm>

#include "config/ui/ParameterTransfer.h"
#include "shell/ui/EditorShell.h"
#include "skin/LayoutReader.h"
#include "skin/ui/LayoutColors.h"
#include "skin/ui/SkinLabel.h"
#include "skin/ui/StepBar.h"

namespace kqm::lighting::ui {
namespace {

using config::ParameterEdits;

/// A two-way switch: its marks' names, their layout keys, the parameter value (a bit) behind it, which
/// value of the bit the left mark stands for, and the language keys of the sides' names for screen
/// readers (the page picture prints the words, the click areas carry none).
struct SwitchInfo {
    // Object name stems: the two pictures become "Img_" + stem and the two click areas "lbl_" +
    // stem.
    const char* leftStem;
    const char* rightStem;
    // Keys for the layout positions; for the L+CPI switch they differ from the stems.
    const char* leftLayout;
    const char* rightLayout;
    // The ParameterEdits member that this switch reads and writes, accessed as values.*bit.
    std::optional<bool> ParameterEdits::*bit;
    // A left click stores this value, and the left mark is lit while the bit equals it.
    bool leftIsSet;
    // When true, the switch is hidden unless the lamp kind is MCU or not yet known.
    bool mcuOnly;
    const char* leftName;
    const char* rightName;
};

// The order is the page order that switchClicked's index and switches_ follow, so the size must
// equal kSwitches. For example, the lamp switch has leftIsSet false, so a click on LEDOn stores
// ledOff = false.
constexpr std::array<SwitchInfo, LightPage::kSwitches> kSwitchInfo{{
    {"LEDOn", "LEDOff", "LEDOn", "LEDOff", &ParameterEdits::ledOff, false, false, "NameLightOn", "NameLightOff"},
    {"MCPIOn", "MCPIOff", "MCPIOn", "MCPIOff", &ParameterEdits::ledSwitchByMCpi, true, false, "NameMCpiSwitchOn",
     "NameMCpiSwitchOff"},
    {"LCPIOn", "LCPIOff", "LEDSwitchOn", "LEDSwitchOff", &ParameterEdits::ledModeByLCpi, true, true, "NameLCpiModeOn",
     "NameLCpiModeOff"},
    {"SaveKeyMode", "NoSaveKeyMode", "SaveKeyMode", "NoSaveKeyMode", &ParameterEdits::keyModeNotSaved, false, false,
     "NameSaveKeyMode", "NameNoSaveKeyMode"},
}};

/// The click area over a mark and the word the page picture prints beside it.
constexpr QSize kOptionArea(100, 22);
constexpr QSize kSwatchSize(40, 20);
// These are the number labels printed under each step picture.
constexpr QSize kNumberSize(22, 16);
// The count row's first picture stands for this many LEDs.
constexpr int kMinLeds = 4;

/// Language key of a mode label's name; "%1" is the mode's number.
constexpr const char* kModeName = "NameLightMode";

/// A row of step pictures: its layout stem, the number its first step stands for (the speed, the LED
/// count) and the language key of a step's name, "%1" for that number.
struct RowInfo {
    const char* layoutStem;
    int firstNumber;
    const char* stepName;
};

// The step row starts at 0, so step picture p sets speed p - 1. The count row starts at kMinLeds,
// so picture p sets p + 3 LEDs.
constexpr RowInfo kStepRow{"MCULEDStep", 0, "NameLightSpeed"};
constexpr RowInfo kCountRow{"MCULEDNum", kMinLeds, "NameLedCount"};

/// The key mode swatches: the language key of the key mode's name, which the page prints beside the
/// swatch, and of a swatch's name, "%1" for the key mode's name.
constexpr std::array<const char*, 2> kKeyModeNames{"Str004", "Str005"};
constexpr const char* kSwatchName = "NameModeColour";

// Fills "%1" in a Latin-1 pattern; for example ("lbl_MCULEDMode%1", 3) gives "lbl_MCULEDMode3".
QString numbered(const char* pattern, int number) { return QString::fromLatin1(pattern).arg(number); }

// A missing part reads as 0, and out-of-range values are clamped; for example 300 gives 255 and -5
// gives 0.
int byteOf(const std::optional<int>& value) { return std::clamp(value.value_or(0), 0, 255); }

// The page owns the click area, and applyLanguage sets its geometry later.
skin::SkinLabel* optionArea(QWidget* page, const QString& name) {
    auto* area = new skin::SkinLabel(page);
    area->setObjectName(name);
    area->setCursor(Qt::PointingHandCursor);
    return area;
}

}  // namespace

// shownLedType_ starts from the current values, so the first valuesChanged does not count as a
// change of lamp kind.
LightPage::LightPage(shell::ui::EditorShell& shell, QWidget* page, config::ui::ParameterTransfer& transfer)
    : QObject(page), shell_(shell), transfer_(transfer), shownLedType_(transfer.values().ledType) {
    setObjectName(QStringLiteral("LightPage"));
    const auto& pictures = shell_.pictures();
    for (int s = 0; s < kSwitches; ++s) {
        const auto& info = kSwitchInfo[static_cast<std::size_t>(s)];
        auto& marks = switches_[static_cast<std::size_t>(s)];
        marks.leftPicture = new QLabel(page);
        marks.leftPicture->setObjectName(QStringLiteral("Img_") + QLatin1String(info.leftStem));
        marks.rightPicture = new QLabel(page);
        marks.rightPicture->setObjectName(QStringLiteral("Img_") + QLatin1String(info.rightStem));
        marks.left = optionArea(page, QStringLiteral("lbl_") + QLatin1String(info.leftStem));
        marks.right = optionArea(page, QStringLiteral("lbl_") + QLatin1String(info.rightStem));
        // s is captured by value, so each lambda reports its own switch; the left area passes
        // true.
        connect(marks.left, &skin::SkinLabel::clicked, this, [this, s] { switchClicked(s, true); });
        connect(marks.right, &skin::SkinLabel::clicked, this, [this, s] { switchClicked(s, false); });
    }
    for (int n = 1; n <= kModes; ++n) {
        const auto k = static_cast<std::size_t>(n - 1);
        modeMarks_[k] = new QLabel(page);
        modeMarks_[k]->setObjectName(numbered("Img_MCULEDMode%1", n));
        modeLabels_[k] = optionArea(page, numbered("lbl_MCULEDMode%1", n));
        connect(modeLabels_[k], &skin::SkinLabel::clicked, this, [this, n] { lbl_MCULEDModeClick(n); });
    }
    // stepClicked delivers a picture number counted from 1, which the handlers turn into a value
    // through their RowInfo's first number.
    stepRow_ = new skin::StepBar(QStringLiteral("Img_MCULEDStep_"), kStepPictures, QStringLiteral("Bar1_E"),
                                 QStringLiteral("Bar1_D"), pictures, page);
    connect(stepRow_, &skin::StepBar::stepClicked, this, &LightPage::MCULEDStep_OnClick);
    countRow_ = new skin::StepBar(QStringLiteral("Img_MCULEDNum_"), kCountPictures, QStringLiteral("Bar1_E"),
                                  QStringLiteral("Bar1_D"), pictures, page);
    connect(countRow_, &skin::StepBar::stepClicked, this, &LightPage::MCULEDNum_OnClick);
    for (int i = 1; i <= kStepPictures; ++i) {
        stepNumbers_[static_cast<std::size_t>(i - 1)] = new QLabel(page);
        stepNumbers_[static_cast<std::size_t>(i - 1)]->setObjectName(numbered("lbl_MCULEDStep_%1", i));
    }
    for (int i = 1; i <= kCountPictures; ++i) {
        countNumbers_[static_cast<std::size_t>(i - 1)] = new QLabel(page);
        countNumbers_[static_cast<std::size_t>(i - 1)]->setObjectName(numbered("lbl_MCULEDNum_%1", i));
    }
    for (int m = 1; m <= 2; ++m) {
        const auto k = static_cast<std::size_t>(m - 1);
        swatchFrames_[k] = new QLabel(page);
        swatchFrames_[k]->setObjectName(numbered("Img_Mode%1Color", m));
        swatches_[k] = new QLabel(page);
        swatches_[k]->setObjectName(numbered("cs_Mode%1Color", m));
        swatchAreas_[k] = optionArea(page, numbered("IB_Mode%1Color", m));
        connect(swatchAreas_[k], &skin::SkinLabel::clicked, this, [this, m] { IB_ModeColorClick(m); });
    }

    // A cancelled dialog returns an invalid colour, which becomes nullopt so that
    // IB_ModeColorClick changes nothing. setColourChooser can replace this default.
    chooseColour_ = [page](const QColor& current) -> std::optional<QColor> {
        const QColor chosen = QColorDialog::getColor(current, page);
        if (!chosen.isValid()) return std::nullopt;
        return chosen;
    };
    connect(&shell_, &shell::ui::EditorShell::languageApplied, this, &LightPage::applyLanguage);
    // After a refresh, the lamp kind comes from transfer_.ledType() rather than from the values'
    // ledType field.
    connect(&transfer_, &config::ui::ParameterTransfer::controlsRefreshed, this, [this] {
        kind_ = transfer_.ledType();
        redraw();
    });
    // kind_ must be set before applyLanguage, because applyLanguage ends with redraw, which reads
    // kind_.
    connectControls();
    kind_ = transfer_.ledType();  // made after an image was shown: its lamp kind
    applyLanguage();
}

LightPage::~LightPage() = default;

void LightPage::connectControls() {
    connect(&transfer_, &config::ui::ParameterTransfer::valuesChanged, this, [this] {
        // A lamp kind chosen on the engineer page lays this page out at once.
        const auto& type = transfer_.values().ledType;
        // Only a change of values().ledType against the kind last seen can replace kind_. A change
        // to no value keeps kind_ as it was, so clearing the field does not hide the MCU controls.
        // For example, choosing Mcu on the engineer page sets kind_ to Mcu and redraw shows the
        // rows.
        if (type != shownLedType_) {
            shownLedType_ = type;
            if (type) kind_ = type;
        }
        redraw();
    });
}

// Runs at construction and again on each languageApplied; it reads the current layout section each
// time.
void LightPage::applyLanguage() {
    skin::LayoutReader layout(shell_.layoutDocument(), shell_.layoutSection());
    QFont font = shell_.languageFont();
    const int size = layout.fontSize('E');
    // The font is one point below the layout's 'E' size, with 7 as the floor; for example a size
    // of 9 gives 8, and a size of 6 gives 7.
    font.setPointSize(std::max(size - 1, 7));
    const QColor text = skin::toQColor(layout.color("Color_E"));
    // The picture sits at the layout point. The click area starts 4 px left and 2 px up, with a
    // fixed 100 x 22 size, so it also covers the printed word. raise puts the area above the
    // picture so it receives the clicks.
    const auto place = [&layout](QLabel* picture, skin::SkinLabel* area, const char* stem) {
        const auto at = layout.position(stem);
        picture->move(at.x, at.y);
        area->setGeometry(at.x - 4, at.y - 2, kOptionArea.width(), kOptionArea.height());
        area->raise();
    };
    for (std::size_t s = 0; s < switches_.size(); ++s) {
        const auto& info = kSwitchInfo[s];
        place(switches_[s].leftPicture, switches_[s].left, info.leftLayout);
        place(switches_[s].rightPicture, switches_[s].right, info.rightLayout);
        switches_[s].left->setAccessibleName(shell_.langText(info.leftName));
        switches_[s].right->setAccessibleName(shell_.langText(info.rightName));
    }
    const QString modeName = shell_.langText(kModeName);
    for (int n = 1; n <= kModes; ++n) {
        const auto k = static_cast<std::size_t>(n - 1);
        // The temporary Latin-1 buffer lives until the end of the full expression, so the pointer
        // stays valid through the call.
        place(modeMarks_[k], modeLabels_[k], numbered("MCULEDMode%1", n).toLatin1().constData());
        modeLabels_[k]->setAccessibleName(modeName.arg(n));
    }
    // When this is set, the printed numbers run from high to low, while the values a click sets do
    // not change.
    const bool reversed = shell_.generalConfig().reversedLedNumbers();
    // The iterator type is that of a kCountPictures array, so both rows can use this one lambda.
    const auto placeRow = [&](skin::StepBar& row, std::array<QLabel*, kCountPictures>::iterator numbers, int count,
                              const RowInfo& info) {
        const auto steps = layout.stepRow(info.layoutStem);
        row.place({steps.origin.x, steps.origin.y}, steps.gap);
        const QString stepName = shell_.langText(info.stepName);
        for (int i = 1; i <= count; ++i) {
            QLabel* number = *(numbers + (i - 1));
            const QRect picture = row.step(i)->geometry();
            // Each number label sits at its picture's left edge, 24 px below the row's origin.
            number->setGeometry(picture.left(), steps.origin.y + 24, kNumberSize.width(), kNumberSize.height());
            number->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            // For the count row (count 10, first number 4), unreversed i = 1 prints 4 and i = 10
            // prints 13. Reversed, i = 1 prints 13 and i = 10 prints 4.
            number->setText(QString::number(info.firstNumber + (reversed ? count - i : i - 1)));
            // Named by what a click on it sets, also where the printed numbers run backwards.
            row.step(i)->setAccessibleName(stepName.arg(info.firstNumber + i - 1));
            number->setFont(font);
            QPalette palette = number->palette();
            palette.setColor(QPalette::WindowText, text);
            number->setPalette(palette);
        }
    };
    // Copies the 8 step labels into a 10-slot array to match placeRow's iterator type. The last
    // two slots stay null and are never read, because count is kStepPictures.
    std::array<QLabel*, kCountPictures> stepLabels{};
    std::copy(stepNumbers_.begin(), stepNumbers_.end(), stepLabels.begin());
    placeRow(*stepRow_, stepLabels.begin(), kStepPictures, kStepRow);
    placeRow(*countRow_, countNumbers_.begin(), kCountPictures, kCountRow);
    const QColor border = skin::toQColor(layout.color("Color_D_Border"));
    for (int m = 1; m <= 2; ++m) {
        const auto k = static_cast<std::size_t>(m - 1);
        // The frame, swatch and click area of key mode m all start at the layout point "KeyMode" +
        // m.
        const auto at = layout.position(numbered("KeyMode%1", m).toLatin1().constData());
        const QRect area(at.x, at.y, kSwatchSize.width(), kSwatchSize.height());
        swatchFrames_[k]->setGeometry(area);
        swatchFrames_[k]->setStyleSheet(QStringLiteral("border: 1px solid %1; border-radius: 3px;").arg(border.name()));
        // The coloured swatch is inset 3 px on each side inside its frame, so a 40 x 20 area gives
        // 34 x 14.
        swatches_[k]->setGeometry(area.adjusted(3, 3, -3, -3));
        swatchAreas_[k]->setGeometry(area);
        swatchAreas_[k]->setAccessibleName(shell_.langText(kSwatchName).arg(shell_.langText(kKeyModeNames[k])));
        swatchAreas_[k]->raise();
    }
    redraw();
}

// keyModeRgb holds two triples: key mode 2 reads indexes 3 .. 5, and any other number reads 0 ..
// 2. A missing part reads as 0.
QColor LightPage::keyModeColour(int keyMode) const {
    const std::size_t first = keyMode == 2 ? 3 : 0;
    const auto& rgb = transfer_.values().keyModeRgb;
    return {byteOf(rgb[first]), byteOf(rgb[first + 1]), byteOf(rgb[first + 2])};
}

void LightPage::redraw() {
    const auto& pictures = shell_.pictures();
    const auto& values = transfer_.values();
    // Before any image the page shows everything, as it was designed; then the lamp kind decides.
    const bool mcu = !kind_ || *kind_ == config::LedType::Mcu;
    for (std::size_t s = 0; s < switches_.size(); ++s) {
        const auto& info = kSwitchInfo[s];
        // Neither side is marked while the bit has no value.
        const std::optional<bool>& bit = values.*info.bit;
        // For the lamp switch (leftIsSet false), a stored false lights LEDOn and a stored true
        // lights LEDOff.
        const bool leftOn = bit && *bit == info.leftIsSet;
        const bool rightOn = bit && *bit != info.leftIsSet;
        auto& marks = switches_[s];
        pictures.show(marks.leftPicture, leftOn ? QStringLiteral("RdS_E") : QStringLiteral("RdS_D"));
        pictures.show(marks.rightPicture, rightOn ? QStringLiteral("RdS_E") : QStringLiteral("RdS_D"));
        // MCU-only switches hide once a lamp kind other than MCU is known.
        const bool shown = !info.mcuOnly || mcu;
        for (QWidget* w :
             std::initializer_list<QWidget*>{marks.left, marks.right, marks.leftPicture, marks.rightPicture})
            w->setVisible(shown);
    }
    // mcuModeItem counts from 0 and the modes from 1. A missing item gives 0, which matches no
    // mode, so no mark is lit.
    const int currentMode = values.mcuModeItem.value_or(-1) + 1;
    for (int n = 1; n <= kModes; ++n) {
        const auto k = static_cast<std::size_t>(n - 1);
        // A mode shows only on the MCU layout and only while its mcuModes flag is true; a missing
        // flag hides it.
        const bool shown = mcu && values.mcuModes[k].value_or(false);
        pictures.show(modeMarks_[k], n == currentMode ? QStringLiteral("RdS_E") : QStringLiteral("RdS_D"));
        modeMarks_[k]->setVisible(shown);
        modeLabels_[k]->setVisible(shown);
    }
    const bool singleStep = shell_.generalConfig().singleStepStyle();
    // Each row receives the picture number a click on it would set. A missing step gives 1. For
    // ledCount, 4 gives 1 and 13 gives 10.
    stepRow_->show(values.mcuStep.value_or(0) + 1, singleStep);
    // A count code without a number lights no step.
    countRow_->show(values.ledCount.value_or(kMinLeds - 1) - (kMinLeds - 1), singleStep);
    stepRow_->setVisible(mcu);
    countRow_->setVisible(mcu);
    for (QLabel* number : stepNumbers_) number->setVisible(mcu);
    for (QLabel* number : countNumbers_) number->setVisible(mcu);
    for (int m = 1; m <= 2; ++m) {
        // The swatches are repainted from the current key mode colours on every redraw.
        swatches_[static_cast<std::size_t>(m - 1)]->setStyleSheet(
            QStringLiteral("background: %1; border-radius: 2px;").arg(keyModeColour(m).name()));
    }
}

// An index outside 0 .. 3 is ignored. Open menus are hidden before the edit is made.
void LightPage::switchClicked(int index, bool left) {
    if (index < 0 || index >= kSwitches) return;
    shell_.HideAllMenu();
    const auto& info = kSwitchInfo[static_cast<std::size_t>(index)];
    // A left click stores leftIsSet and a right click stores its opposite.
    const bool set = left == info.leftIsSet;
    transfer_.change([&info, set](ParameterEdits& values) {
        // The key mode is not kept from now on: the mouse starts in the office mode.
        if (info.bit == &ParameterEdits::keyModeNotSaved && set && values.keyModeNotSaved != true)
            values.keyModeItem = 0;
        // This is written after the check above, which tests the old value. keyModeItem therefore
        // resets to 0 only when keyModeNotSaved goes to true from false or from no value, and not
        // on a repeated click.
        values.*info.bit = set;
    });
}

void LightPage::lbl_MCULEDModeClick(int n) {
    // This stores n - 1 without a range check.
    transfer_.change([n](ParameterEdits& values) { values.mcuModeItem = n - 1; });
}

void LightPage::MCULEDStep_OnClick(int p) {
    // For example, picture p = 1 stores speed step 0.
    transfer_.change([p](ParameterEdits& values) { values.mcuStep = kStepRow.firstNumber + p - 1; });
}

void LightPage::MCULEDNum_OnClick(int p) {
    // For example, picture 1 stores 4 LEDs and picture 10 stores 13.
    transfer_.change([p](ParameterEdits& values) { values.ledCount = kCountRow.firstNumber + p - 1; });
}

void LightPage::IB_ModeColorClick(int keyMode) {
    if (!chooseColour_) return;
    const auto chosen = chooseColour_(keyModeColour(keyMode));
    // The validity check also covers a chooser set through setColourChooser that returns an
    // invalid colour.
    if (!chosen || !chosen->isValid()) return;
    const std::size_t first = keyMode == 2 ? 3 : 0;
    const std::array<int, 3> parts{chosen->red(), chosen->green(), chosen->blue()};
    transfer_.change([first, &parts](ParameterEdits& values) {
        // Writes three consecutive entries: key mode 2 writes indexes 3 .. 5, and any other number
        // writes 0 .. 2.
        for (std::size_t part = 0; part < parts.size(); ++part) values.keyModeRgb[first + part] = parts[part];
    });
}

}  // namespace kqm::lighting::ui
