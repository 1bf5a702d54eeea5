/*
 * Builds the normal lamp's palette dialog on KeyDialogFrame, with one framed swatch, mark picture
 * and click area per palette colour, laid out in a row from the layout point "NorLED_Col". A click
 * on a swatch records picked_ and redraws every mark, so at most one is lit. The frame's confirm
 * and clear actions arrive as confirmClicked and clearClicked. The picked index reaches apply_
 * only on confirm.
 */
#include "lighting/ui/TForm4.h"

#include <QLabel>

#include "lighting/ui/LevelPalette.h"
#include "skin/LayoutReader.h"
#include "skin/ui/SkinLabel.h"

namespace kqm::lighting::ui {
namespace {

constexpr keys::ui::DialogLayoutKeys kLayout{'M',           "NorLED_Tte", "", "Color_M", "NorLED_Cfm", "NorLED_Clear",
                                             "NorLED_Close"};
constexpr keys::ui::DialogTextKeys kTexts{"Str522", "Str511", "Str512"};
constexpr QSize kSwatch(40, 40);
constexpr int kSwatchGap = 14;
constexpr int kMarkGap = 6;

}  // namespace

TForm4::TForm4(shell::ui::EditorShell& shell, std::function<void(int)> apply)
    : KeyDialogFrame(shell, QStringLiteral("TForm4"), QStringLiteral("edt_Unused"), kLayout, kTexts, 0,
                     keys::ui::FieldMode::None),
      apply_(std::move(apply)) {
    setModal(false);
    skin::LayoutReader reader(shell.layoutDocument(), shell.layoutSection());
    const auto at = reader.position("NorLED_Col");
    for (int n = 1; n <= kPaletteSize; ++n) {
        // The swatches sit on a 54 px pitch (40 px plus a 14 px gap), so swatch 3 starts at at.x +
        // 108.
        const int x = at.x + (n - 1) * (kSwatch.width() + kSwatchGap);
        auto* frame = new QLabel(this);
        frame->setObjectName(QStringLiteral("cs_DPI%1Col").arg(n));
        frame->setGeometry(x, at.y, kSwatch.width(), kSwatch.height());
        frame->setStyleSheet(QStringLiteral("background: %1; border: 1px solid #3a414a; border-radius: 4px;")
                                 .arg(paletteColour(n - 1).name()));
        auto* mark = new QLabel(this);
        mark->setObjectName(QStringLiteral("Img_DPI%1ColSel").arg(n));
        shell.pictures().show(mark, QStringLiteral("CbS_D"));
        // The mark is centred under its swatch, kMarkGap below it. This reads mark->width() after
        // show has given the mark its picture.
        mark->move(x + (kSwatch.width() - mark->width()) / 2, at.y + kSwatch.height() + kMarkGap);
        marks_[static_cast<std::size_t>(n - 1)] = mark;
        auto* area = new skin::SkinLabel(this);
        area->setObjectName(QStringLiteral("lbl_DPI%1Col").arg(n));
        // The click area spans the swatch, the gap and the mark, so a click on any of them picks
        // the colour.
        area->setGeometry(x, at.y, kSwatch.width(), kSwatch.height() + kMarkGap + mark->height());
        area->setCursor(Qt::PointingHandCursor);
        connect(area, &skin::SkinLabel::clicked, this, [this, n] { lbl_DPIColClick(n); });
    }
}

void TForm4::lbl_DPIColClick(int n) {
    // Numbers outside 1 .. 7 leave the current choice alone.
    if (n < 1 || n > kPaletteSize) return;
    picked_ = n - 1;
    showMarks();
}

void TForm4::showMarks() {
    for (int n = 1; n <= kPaletteSize; ++n) {
        shell().pictures().show(marks_[static_cast<std::size_t>(n - 1)],
                                n - 1 == picked_ ? QStringLiteral("CbS_E") : QStringLiteral("CbS_D"));
    }
}

void TForm4::confirmClicked() {
    // With nothing picked, confirm closes the dialog without calling apply_.
    if (picked_ >= 0 && apply_) apply_(picked_);
    accept();
}

void TForm4::clearClicked() {
    // Clears the choice and unlights every mark without closing the dialog.
    picked_ = -1;
    showMarks();
}

}  // namespace kqm::lighting::ui
