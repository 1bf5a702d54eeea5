#include "app/TFormLoadingUI.h"

#include "skin/ui/SkinPictures.h"

#include <QPainter>
#include <algorithm>

namespace kqm::app {
namespace {
constexpr QSize kProgressSize(64, 20);
constexpr int kNoteMargin = 10;
constexpr int kNoteHeight = 44;
}  // namespace

TFormLoadingUI::TFormLoadingUI(const skin::SkinPictures& pictures, QWidget* mainWindow)
    : QWidget(mainWindow),
      mainWindow_(mainWindow),
      WaitGif_(new QLabel(this)),
      progress_(new QLabel(this)),
      note_(new QLabel(this)) {
    setObjectName(QStringLiteral("TFormLoadingUI"));
    // A part of the main window, over its pages: where it shows needs no word from the desktop (Wayland
    // places windows itself), and its see-through parts show the window under it on any desktop.
    hide();
    setFixedSize(kWidth, kHeight);
    WaitGif_->setObjectName(QStringLiteral("WaitGif"));
    WaitGif_->setGeometry(0, 0, kWidth, kHeight);
    WaitGif_->setAlignment(Qt::AlignCenter);
    for (int i = 0; i < 100; ++i) {
        const QString name = QStringLiteral("Loading_%1").arg(i, 2, 10, QLatin1Char('0'));
        if (!pictures.has(name)) break;
        frames_.push_back(pictures.pixmap(name));
    }
    if (!frames_.isEmpty()) WaitGif_->setPixmap(frames_.front());
    // Readable on any background: light text on a dark pill below the spinner.
    progress_->setObjectName(QStringLiteral("lbl_Progress"));
    progress_->setAlignment(Qt::AlignCenter);
    progress_->setGeometry((kWidth - kProgressSize.width()) / 2, kHeight - kProgressSize.height() - 6,
                           kProgressSize.width(), kProgressSize.height());
    progress_->setStyleSheet(QStringLiteral(
        "QLabel { color: #e6eaee; background: rgba(18, 20, 23, 210); border: 1px solid #22c3e6; border-radius: 9px; "
        "font-weight: bold; }"));
    progress_->hide();
    note_->setObjectName(QStringLiteral("lbl_ClosingNote"));
    note_->setAlignment(Qt::AlignCenter);
    note_->setWordWrap(true);
    note_->setGeometry(kNoteMargin, 6, kWidth - 2 * kNoteMargin, kNoteHeight);
    note_->setStyleSheet(QStringLiteral("QLabel { color: #e6eaee; font-size: 11px; }"));
    note_->hide();
    animation_.setInterval(70);
    connect(&animation_, &QTimer::timeout, this, &TFormLoadingUI::advance);
    // The animation runs only while the sign is shown: hidden, it costs the program no wakeup.
}

void TFormLoadingUI::showCentred(int belowCentre) {
    if (mainWindow_ != nullptr) {
        const QRect main = mainWindow_->rect();
        move(main.center().x() - kWidth / 2, main.center().y() - kHeight / 2 + belowCentre);
    }
    raise();
    show();
}

void TFormLoadingUI::paintEvent(QPaintEvent* /*event*/) {
    // A dark rounded card under the animation, so that it reads clearly over any page.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x2c, 0x32, 0x3b), 1));
    painter.setBrush(QColor(0x1b, 0x1e, 0x24, 245));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
}

void TFormLoadingUI::setProgress(std::size_t done, std::size_t total) {
    if (total == 0) return;
    const auto percent = static_cast<int>(std::min<std::size_t>(done, total) * 100 / total);
    progress_->setText(QStringLiteral("%1%").arg(percent));
    progress_->show();
}

void TFormLoadingUI::clearProgress() {
    progress_->hide();
    note_->hide();
}

void TFormLoadingUI::setClosingNote(const QString& text) {
    note_->setText(text);
    note_->show();
    note_->raise();
}

void TFormLoadingUI::advance() {
    if (frames_.isEmpty()) return;
    frame_ = (frame_ + 1) % static_cast<int>(frames_.size());
    WaitGif_->setPixmap(frames_[frame_]);
}

void TFormLoadingUI::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    animation_.start();
}

void TFormLoadingUI::hideEvent(QHideEvent* event) {
    animation_.stop();
    QWidget::hideEvent(event);
}

}  // namespace kqm::app
