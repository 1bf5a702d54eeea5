/*
 * Drives a CaptionRoll over the hovered label. enter saves the caption and starts the timer, each
 * tick writes the next rolled text, and leave stops the timer and restores the saved caption.
 */
#include "skin/ui/CaptionRoller.h"

#include <QLabel>

namespace kqm::skin {

CaptionRoller::CaptionRoller(bool rollingEnabled, QObject* parent) : QObject(parent), rollingEnabled_(rollingEnabled) {
    timer_.setObjectName(QStringLiteral("LabelRun"));
    timer_.setInterval(200);
    connect(&timer_, &QTimer::timeout, this, &CaptionRoller::tick);
}

void CaptionRoller::enter(QLabel* label) {
    // Puts back the caption of a label hovered before this one.
    leave();
    label_ = label;
    caption_ = label->text();
    roll_.emplace(caption_.toStdString());
    if (label->isEnabled()) timer_.start();
}

void CaptionRoller::leave() {
    timer_.stop();
    // The QPointer is null when the label was destroyed meanwhile, so nothing is written to it.
    if (label_) label_->setText(caption_);
    label_.clear();
    roll_.reset();
}

void CaptionRoller::restart(QLabel* label) {
    if (label_ != label) return;
    caption_ = label->text();
    roll_.emplace(caption_.toStdString());
}

void CaptionRoller::tick() {
    // With rolling disabled the timer still fires, but the caption stays as it is.
    if (!rollingEnabled_ || !label_ || !roll_) return;
    const auto text = roll_->tick();
    label_->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace kqm::skin
