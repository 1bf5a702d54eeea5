/*
 * Makes a skinned button from a picture label and a clickable caption label laid over it, and
 * changes the picture on pointer events. Entering shows "_02" and emits hovered(true), leaving
 * shows "_01" and emits hovered(false), and a click shows "_03" and emits clicked. The pressed
 * picture stays until the pointer leaves or rest() is called. place puts the caption over the
 * picture's geometry.
 */
#include "macros/ui/PictureButton.h"

#include <QLabel>
#include <utility>

#include "skin/ui/SkinLabel.h"
#include "skin/ui/SkinPictures.h"

namespace kqm::macros::ui {

PictureButton::PictureButton(const QString& stem, QString family, const skin::SkinPictures& pictures, QWidget* parent)
    : QObject(parent), pictures_(pictures), family_(std::move(family)) {
    picture_ = new QLabel(parent);
    picture_->setObjectName(QStringLiteral("Img_") + stem);
    label_ = new skin::SkinLabel(parent);
    label_->setObjectName(QStringLiteral("Btn_") + stem);
    label_->setAlignment(Qt::AlignCenter);
    label_->setCursor(Qt::PointingHandCursor);
    // The button starts at rest.
    show("_01");
    connect(label_, &skin::SkinLabel::entered, this, [this] {
        show("_02");
        emit hovered(true);
    });
    connect(label_, &skin::SkinLabel::left, this, [this] {
        show("_01");
        emit hovered(false);
    });
    connect(label_, &skin::SkinLabel::clicked, this, [this] {
        show("_03");
        emit clicked();
    });
}

void PictureButton::show(const char* suffix) { pictures_.show(picture_, family_ + QLatin1String(suffix)); }

void PictureButton::place(QPoint at, const MacroStyle& style) {
    picture_->move(at);
    // The caption label takes the picture's geometry, so clicks anywhere on the picture reach it.
    label_->setGeometry(picture_->geometry());
    label_->setFont(style.font);
    QPalette palette = label_->palette();
    palette.setColor(QPalette::WindowText, style.buttonText);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, style.greyText);
    label_->setPalette(palette);
    // The label is raised above the picture so that it receives the pointer.
    label_->raise();
}

void PictureButton::setCaption(const QString& caption) { label_->setText(caption); }

QString PictureButton::caption() const { return label_->text(); }

// Only the label is disabled; the picture keeps whatever it shows.
void PictureButton::setEnabled(bool enabled) { label_->setEnabled(enabled); }

void PictureButton::setVisible(bool visible) {
    picture_->setVisible(visible);
    label_->setVisible(visible);
}

void PictureButton::rest() { show("_01"); }

}  // namespace kqm::macros::ui
