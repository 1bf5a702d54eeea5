#include "macros/ui/RecordingSession.h"

namespace kqm::macros::ui {

RecordingSession::RecordingSession(QObject* parent) : QObject(parent), input_(new RecordingInput(this)) {
    connect(input_, &RecordingInput::stopKeyPressed, this, &RecordingSession::stopRequested);
    connect(input_, &RecordingInput::keyChanged, this, [this](std::uint8_t vk, bool down, quint64 time) {
        if (recorder_) take(recorder_->key(*lines_, vk, down, time));
    });
    connect(input_, &RecordingInput::buttonChanged, this, [this](std::uint8_t bit, bool down, quint64 time) {
        if (!recorder_) return;
        recorder_->setLeftButtonMuted(input_->pointerOnRecordButton());
        take(recorder_->button(*lines_, bit, down, time));
    });
}

bool RecordingSession::start(EventList& lines, const RecordingSetup& setup) {
    if (recorder_) return true;
    MacroRecorder recorder(lines, setup);
    if (recorder.byteCount() >= setup.target.capacity) return false;
    recorder_.emplace(std::move(recorder));
    lines_ = &lines;
    input_->start();
    return true;
}

void RecordingSession::stop() {
    input_->stop();  // this may run inside a report of the source: it is deleted later
    recorder_.reset();
    lines_ = nullptr;
}

void RecordingSession::take(const RecordStep& step) {
    if (step.changed || step.stop) emit recorded(step);
}

}  // namespace kqm::macros::ui
