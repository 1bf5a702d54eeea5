#include "app/TFormLoadingUI.h"

#include "skin/ui/SkinPictures.h"

namespace kqm::app {

TFormLoadingUI::TFormLoadingUI(const skin::SkinPictures& pictures, QWidget* mainWindow)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool),
      mainWindow_(mainWindow),
      WaitGif_(new QLabel(this)) {
    setObjectName(QStringLiteral("TFormLoadingUI"));
    setAttribute(Qt::WA_TranslucentBackground);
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

void TFormLoadingUI::advance() {
    if (frames_.isEmpty()) return;
    frame_ = (frame_ + 1) % static_cast<int>(frames_.size());
    WaitGif_->setPixmap(frames_[frame_]);
}

}  // namespace kqm::app
