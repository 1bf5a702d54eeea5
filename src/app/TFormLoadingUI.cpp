#include "app/TFormLoadingUI.h"

#include "skin/ui/Compositing.h"
#include "skin/ui/SkinPictures.h"

#include <QPainterPath>

#include <algorithm>

namespace kqm::app {
namespace {
constexpr QSize kProgressSize(64, 20);
}  // namespace

TFormLoadingUI::TFormLoadingUI(const skin::SkinPictures& pictures, QWidget* mainWindow)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool),
      mainWindow_(mainWindow),
      WaitGif_(new QLabel(this)),
      progress_(new QLabel(this)) {
    setObjectName(QStringLiteral("TFormLoadingUI"));
    if (skin::desktopComposites()) {
        setAttribute(Qt::WA_TranslucentBackground);
    } else {
        // See-through parts would come out black: a dark rounded card instead.
        setAutoFillBackground(true);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, QColor(0x1b, 0x1e, 0x24));
        setPalette(palette);
        QPainterPath card;
        card.addRoundedRect(QRectF(0, 0, kWidth, kHeight), 18, 18);
        setMask(QRegion(card.toFillPolygon().toPolygon()));
    }
    setAttribute(Qt::WA_ShowWithoutActivating);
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
    animation_.setInterval(70);
    connect(&animation_, &QTimer::timeout, this, &TFormLoadingUI::advance);
    animation_.start();
    if (mainWindow_ != nullptr) {
        const QRect main = mainWindow_->frameGeometry();
        move(main.center().x() - kWidth / 2, main.center().y() - kHeight / 2 + 40);
    }
}

void TFormLoadingUI::showCentred(int belowCentre) {
    if (mainWindow_ != nullptr) {
        const QRect main = mainWindow_->frameGeometry();
        move(main.center().x() - kWidth / 2, main.center().y() - kHeight / 2 + belowCentre);
    }
    if (!isVisible()) {
        show();
        raise();
    }
}

void TFormLoadingUI::setProgress(std::size_t done, std::size_t total) {
    if (total == 0) return;
    const auto percent = static_cast<int>(std::min<std::size_t>(done, total) * 100 / total);
    progress_->setText(QStringLiteral("%1%").arg(percent));
    progress_->show();
}

void TFormLoadingUI::clearProgress() { progress_->hide(); }

void TFormLoadingUI::advance() {
    if (frames_.isEmpty()) return;
    frame_ = (frame_ + 1) % static_cast<int>(frames_.size());
    WaitGif_->setPixmap(frames_[frame_]);
}

}  // namespace kqm::app
