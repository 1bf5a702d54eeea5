/*
 * Builds one fire page row from widgets and lays it out from the skin layout. The constructor
 * creates the five number edits from kFields, the release picture with its hidden check box and
 * click label, and the colour frame, swatch and click area. place must run once a layout and style
 * exist, because it alone gives them positions, fonts and sheets. The release state lives in the
 * hidden check box, which the picture only mirrors. The colour lives in colour_, which the swatch
 * shows. User actions leave as the row's three signals, and the row never changes its own state in
 * reply.
 */
#include "fire/ui/FireRow.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "skin/LayoutReader.h"
#include "skin/ui/SkinLabel.h"
#include "skin/ui/SkinPictures.h"

namespace kqm::fire::ui {
namespace {

// One column of the row: how its edit is named, which layout key places it, and what may be typed
// in it.
struct FieldInfo {
    RowField field;
    const char* name;        ///< object name, %1 = row number
    const char* layoutStem;  ///< position keys, %1 = row number
    bool signedInput;        ///< "-" may be typed
    bool readOnly;
};

// Each RowField value must appear exactly once, because fields_ is indexed by the entry's field
// and not by its place in the table; a missing value would leave a null slot for field() and
// setVisible.
constexpr std::array<FieldInfo, kRowFieldCount> kFields{{
    {RowField::Count, "Edt_FireCnt%1", "FireCnt%1", false, false},
    {RowField::X, "Edt_FireX%1", "FireX%1", true, false},
    {RowField::Y, "Edt_FireY%1", "FireY%1", false, false},
    {RowField::Correction, "Edt_FireY%1Offset", "FireY%1_Offset", true, true},
    {RowField::Time, "Edt_FireTime%1", "FireTime%1", false, false},
}};

// The layout gives only positions; every size is fixed here in pixels.
constexpr QSize kFieldSize(60, 24);
constexpr QSize kSwatchSize(54, 22);
constexpr QSize kReleaseArea(24, 22);
constexpr int kUnitGap = 10;  ///< between the pause field and its unit
constexpr int kUnitWidth = 64;

// Fills the row number into a pattern, so numbered("Edt_FireX%1", 2) gives "Edt_FireX2".
QString numbered(const char* pattern, int number) { return QString::fromLatin1(pattern).arg(number); }

}  // namespace

FireRow::FireRow(int number, const skin::SkinPictures& pictures, QWidget* page)
    : QObject(page), number_(number), pictures_(pictures) {
    for (const auto& info : kFields) {
        auto* edit = new QLineEdit(page);
        edit->setObjectName(numbered(info.name, number));
        edit->setText(QStringLiteral("0"));
        edit->setAlignment(Qt::AlignCenter);
        // Five characters leave room for a sign, as in "-9999".
        edit->setMaxLength(5);
        edit->setReadOnly(info.readOnly);
        edit->setContextMenuPolicy(Qt::NoContextMenu);
        // Both patterns also accept empty text, and the signed one accepts a lone "-", so a field
        // can hold text that is not yet a number.
        const QString pattern = info.signedInput ? QStringLiteral("-?[0-9]*") : QStringLiteral("[0-9]*");
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
        const RowField field = info.field;
        // textEdited fires only on the user's typing and not on setText, so the page can load
        // values without hearing them back.
        connect(edit, &QLineEdit::textEdited, this,
                [this, field](const QString& text) { emit fieldEdited(field, text); });
        fields_[static_cast<std::size_t>(info.field)] = edit;
    }

    timeUnit_ = new QLabel(page);
    timeUnit_->setObjectName(numbered("lbl_FireTimeUnit%1", number));
    timeUnit_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    releasePicture_ = new QLabel(page);
    releasePicture_->setObjectName(numbered("Img_FireRKFS%1", number));
    releaseBox_ = new QCheckBox(page);
    releaseBox_->setObjectName(numbered("cb_FireRKFS%1", number));
    // The box only stores the state; the user sees and clicks the picture and label.
    releaseBox_->hide();
    releaseLabel_ = new skin::SkinLabel(page);
    releaseLabel_->setObjectName(numbered("lbl_FireRKFS%1", number));
    releaseLabel_->setCursor(Qt::PointingHandCursor);
    // The click is only forwarded; the page decides whether the state flips and then calls
    // setReleaseStop.
    connect(releaseLabel_, &skin::SkinLabel::clicked, this, &FireRow::releaseClicked);
    // Runs once here so the picture starts in its unchecked form.
    setReleaseStop(false);

    colourFrame_ = new QLabel(page);
    colourFrame_->setObjectName(numbered("Img_FireColor%1", number));
    swatch_ = new QLabel(page);
    swatch_->setObjectName(numbered("cs_FireColor%1", number));
    swatch_->setAutoFillBackground(true);
    colourArea_ = new skin::SkinLabel(page);
    colourArea_->setObjectName(numbered("IB_FireColor%1", number));
    colourArea_->setCursor(Qt::PointingHandCursor);
    connect(colourArea_, &skin::SkinLabel::clicked, this, &FireRow::colourClicked);
    // Black until the page loads a record's colour.
    setColour(Qt::black);
}

void FireRow::place(skin::LayoutReader& layout, const FireStyle& style, const QString& timeUnit) {
    for (const auto& info : kFields) {
        const auto at = layout.position(numbered(info.layoutStem, number_).toStdString());
        QLineEdit* edit = fields_[static_cast<std::size_t>(info.field)];
        edit->setGeometry(at.x, at.y, kFieldSize.width(), kFieldSize.height());
        edit->setFont(style.font);
        // editSheet(false) greys the read-only correction field.
        edit->setStyleSheet(style.editSheet(!info.readOnly));
    }
    const QRect time = field(RowField::Time)->geometry();
    // QRect::right() is left + width − 1, so a pause field at x 100 ends at 159 and its unit
    // starts at 169.
    timeUnit_->setGeometry(time.right() + kUnitGap, time.top(), kUnitWidth, time.height());
    timeUnit_->setFont(style.font);
    QPalette palette = timeUnit_->palette();
    palette.setColor(QPalette::WindowText, style.unitText);
    timeUnit_->setPalette(palette);
    timeUnit_->setText(timeUnit);

    const auto release = layout.position(numbered("RKFS%1", number_).toStdString());
    releasePicture_->move(release.x, release.y);
    // The click area reaches 2 px above and left of the picture; it is raised so that it, not the
    // picture, takes the clicks.
    releaseLabel_->setGeometry(release.x - 2, release.y - 2, kReleaseArea.width(), kReleaseArea.height());
    releaseLabel_->raise();

    const auto colourAt = layout.position(numbered("FireColor%1", number_).toStdString());
    const QRect area(colourAt.x, colourAt.y, kSwatchSize.width(), kSwatchSize.height());
    colourFrame_->setGeometry(area);
    colourFrame_->setStyleSheet(QStringLiteral("border: 1px solid %1; border-radius: 3px;").arg(style.border.name()));
    // A 3 px inset on every side turns the 54 × 22 area into a 48 × 16 swatch inside the frame's
    // border.
    swatch_->setGeometry(area.adjusted(3, 3, -3, -3));
    colourArea_->setGeometry(area);
    // Raised above the frame and swatch so that clicks on any part of the area reach it.
    colourArea_->raise();
}

void FireRow::setVisible(bool visible) {
    for (QLineEdit* edit : fields_) edit->setVisible(visible);
    // The release check box is left out because it stays hidden at all times.
    for (QWidget* widget :
         std::initializer_list<QWidget*>{timeUnit_, releasePicture_, releaseLabel_, colourFrame_, swatch_, colourArea_})
        widget->setVisible(visible);
}

bool FireRow::releaseStop() const { return releaseBox_->isChecked(); }

void FireRow::setReleaseStop(bool stop) {
    releaseBox_->setChecked(stop);
    pictures_.show(releasePicture_, stop ? QStringLiteral("CbS_E") : QStringLiteral("CbS_D"));
}

void FireRow::setColour(const QColor& colour) {
    colour_ = colour;
    // QColor::name() gives #RRGGBB, so any alpha in the colour is kept in colour_ but not shown.
    swatch_->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;").arg(colour.name()));
}

}  // namespace kqm::fire::ui
