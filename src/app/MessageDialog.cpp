#include "app/MessageDialog.h"

#include <QFontMetrics>
#include <QLabel>
#include <QStringList>
#include <algorithm>

#include "skin/ui/SkinLabel.h"
#include "skin/ui/SkinPictures.h"
#include "skin/ui/WindowShape.h"

namespace kqm::app {

namespace {
const QString kCommandIndent = QStringLiteral("  ");
constexpr int kSides = 48;        ///< room left and right of the text
constexpr int kBelow = 68;        ///< room below the text: the OK button
constexpr int kMostWidth = 1000;  ///< the widest the dialog grows for a command
}  // namespace

QStringList MessageDialog::commandLines(const QString& text) {
    QStringList commands;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.startsWith(kCommandIndent) && !line.trimmed().isEmpty()) commands << line.trimmed();
    }
    return commands;
}

QString MessageDialog::shownText(const QString& text) {
    if (commandLines(text).isEmpty()) return text;
    // A command is one paragraph that never wraps; its blanks stay plain blanks, so a copy pastes as typed.
    QString html;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.startsWith(kCommandIndent) && !line.trimmed().isEmpty()) {
            html +=
                QStringLiteral("<p style=\"white-space:pre; margin:4px 0\">%1</p>").arg(line.trimmed().toHtmlEscaped());
        } else {
            html += QStringLiteral("<p style=\"margin:4px 0\">%1</p>").arg(line.toHtmlEscaped());
        }
    }
    return html;
}

MessageDialog::MessageDialog(const skin::SkinPictures& pictures, const QString& title, const QString& text,
                             const QString& okText, const QFont& font, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("RefreshFormMessagDialog"));
    setModal(true);
    setWindowTitle(title);
    auto* background = new QLabel(this);
    background->setObjectName(QStringLiteral("Img_Msg"));
    pictures.show(background, QStringLiteral("Msg"));
    const QSize pictureSize = background->pixmap().isNull() ? QSize(360, 180) : background->size();
    QSize size = pictureSize;

    auto* message = new QLabel(this);
    message->setObjectName(QStringLiteral("lbl_Message"));
    message->setFont(font);
    const QStringList commands = commandLines(text);
    message->setTextFormat(commands.isEmpty() ? Qt::PlainText : Qt::RichText);
    message->setText(shownText(text));
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignCenter);
    message->setStyleSheet(QStringLiteral("color: #e8ecf1;"));
    // Paths and commands can be copied: selected with the mouse or, after a click or Tab, the keyboard.
    message->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // A command is never broken: the dialog grows wider for the longest one.
    const QFontMetrics metrics(font);
    for (const QString& line : commands)
        size.setWidth(std::max(size.width(), std::min(kMostWidth, metrics.horizontalAdvance(line) + kSides + 16)));
    // A text longer than the picture holds makes the dialog taller: nothing of it is cut off.
    const int textHeight = message->heightForWidth(size.width() - kSides);
    size.setHeight(std::max(size.height(), textHeight + kTitleBand + 8 + kBelow));
    if (size != pictureSize && !background->pixmap().isNull()) {
        // Grown in device pixels: a 2x picture stays one on a high-density screen.
        const QPixmap picture = background->pixmap();
        const qreal ratio = picture.devicePixelRatio();
        QPixmap grown =
            picture.scaled((QSizeF(size) * ratio).toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        grown.setDevicePixelRatio(ratio);
        background->setPixmap(grown);
    }
    background->resize(size);
    setFixedSize(size);
    if (!background->pixmap().isNull()) setMask(skin::shapeOf(background->pixmap().toImage()));
    if (background->pixmap().isNull()) setStyleSheet(QStringLiteral("QDialog { background: #1b1e24; }"));
    message->setGeometry(kSides / 2, kTitleBand + 4, size.width() - kSides, size.height() - kTitleBand - 4 - kBelow);

    // The title stands in the picture's dark top band, as in the editor's other dialogs.
    auto* caption = new QLabel(title, this);
    caption->setObjectName(QStringLiteral("lbl_Title"));
    caption->setTextFormat(Qt::PlainText);
    QFont titleFont = font;
    titleFont.setPointSize(std::max(font.pointSize() - 1, 8));
    titleFont.setBold(true);
    caption->setFont(titleFont);
    caption->setStyleSheet(QStringLiteral("color: #e8ecf1;"));
    caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    caption->setGeometry(20, 0, size.width() - 40, kTitleBand);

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
