#include "app/MessageDialog.h"

#include <QLabel>
#include <QMouseEvent>

#include "skin/ui/SkinLabel.h"
#include "skin/ui/SkinPictures.h"
#include "skin/ui/WindowShape.h"

namespace kqm::app {

MessageDialog::MessageDialog(const skin::SkinPictures& pictures, const QString& text, const QString& okText,
                             const QFont& font, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("RefreshFormMessagDialog"));
    setModal(true);
    auto* background = new QLabel(this);
    background->setObjectName(QStringLiteral("Img_Msg"));
    pictures.show(background, QStringLiteral("Msg"));
    QSize size = background->pixmap().isNull() ? QSize(360, 180) : background->size();

    auto* message = new QLabel(text, this);
    message->setObjectName(QStringLiteral("lbl_Message"));
    message->setFont(font);
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignCenter);
    message->setStyleSheet(QStringLiteral("color: #e8ecf1;"));
    // A text longer than the picture holds makes the dialog taller: nothing of it is cut off.
    constexpr int kSides = 48;
    constexpr int kAboveAndBelow = 96;
    const int textHeight = message->heightForWidth(size.width() - kSides);
    if (textHeight > size.height() - kAboveAndBelow) {
        size.setHeight(textHeight + kAboveAndBelow);
        if (!background->pixmap().isNull()) {
            background->setPixmap(background->pixmap().scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
        background->resize(size);
    }
    setFixedSize(size);
    if (!background->pixmap().isNull()) setMask(skin::shapeOf(background->pixmap().toImage()));
    if (background->pixmap().isNull()) setStyleSheet(QStringLiteral("QDialog { background: #1b1e24; }"));
    message->setGeometry(kSides / 2, 28, size.width() - kSides, size.height() - kAboveAndBelow);

    auto* okPicture = new QLabel(this);
    okPicture->setObjectName(QStringLiteral("Img_OK"));
    pictures.show(okPicture, QStringLiteral("BtnS_01"));
    const QSize button = okPicture->pixmap().isNull() ? QSize(110, 34) : okPicture->size();
    okPicture->setGeometry((size.width() - button.width()) / 2, size.height() - button.height() - 20, button.width(),
                           button.height());
    auto* ok = new skin::SkinLabel(this);
    ok->setObjectName(QStringLiteral("Btn_OK"));
    ok->setText(okText);
    ok->setFont(font);
    ok->setStyleSheet(QStringLiteral("color: #e8ecf1;"));
    ok->setGeometry(okPicture->geometry());
    connect(ok, &skin::SkinLabel::entered, this,
            [&pictures, okPicture] { pictures.show(okPicture, QStringLiteral("BtnS_02")); });
    connect(ok, &skin::SkinLabel::left, this,
            [&pictures, okPicture] { pictures.show(okPicture, QStringLiteral("BtnS_01")); });
    connect(ok, &skin::SkinLabel::clicked, this, &QDialog::accept);
}

}  // namespace kqm::app
