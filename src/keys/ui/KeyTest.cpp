/*
 * Runs one key test at a time: start builds a poller and a worker thread, while a timer on the
 * window's thread drives the countdown. end stops the timer, asks the poller to stop, waits for
 * the worker and only then frees both. run_ tags each test, so a late queued report from an ended
 * test is ignored.
 */
#include "keys/ui/KeyTest.h"

#include <QAbstractButton>
#include <QThread>
#include <QWidget>

namespace kqm::keys::ui {

KeyTest::KeyTest(QAbstractButton* testButton, const std::array<QWidget*, KeyTestPoller::kButtons>& keys,
                 QObject* parent)
    : QObject(parent), button_(testButton), keys_(keys) {
    testTimer_.setObjectName(QStringLiteral("TestTimer"));
    connect(&testTimer_, &QTimer::timeout, this, &KeyTest::TestTimerTimer);
    // Widgets belong to the window's thread: the worker only asks for the change.
    connect(
        this, &KeyTest::keyShown, this,
        [this](int button, bool visible) {
            // Buttons 1..9 map to indices 0..8, and other numbers are dropped.
            if (button >= 1 && button <= KeyTestPoller::kButtons) keys_[std::size_t(button - 1)]->setVisible(visible);
        },
        Qt::QueuedConnection);
}

KeyTest::~KeyTest() { (void)stop(); }

void KeyTest::start(Poll poll) {
    if (running()) return;
    const int run = ++run_;
    ownCaption_ = button_->text();
    button_->setEnabled(false);
    countdown_.restart();
    poller_ = std::make_unique<KeyTestPoller>(
        KeyTestPoller::Hooks{std::move(poll), [this](int button, bool visible) { emit keyShown(button, visible); }},
        timings_.blinkStep);
    // The worker uses a raw pointer to the poller. This holds because end waits for the thread
    // before poller_ is reset.
    thread_.reset(QThread::create([this, run, poller = poller_.get()] {
        if (!poller->run()) {
            // The report is queued to the window's thread with this test's number.
            QMetaObject::invokeMethod(
                this, [this, run] { mouseStoppedAnswering(run); }, Qt::QueuedConnection);
        }
    }));
    thread_->start(QThread::LowPriority);
    testTimer_.start(timings_.tick);
}

bool KeyTest::stop() {
    if (!running()) return false;
    end();
    return true;
}

void KeyTest::end() {
    testTimer_.stop();
    poller_->requestStop();
    thread_->wait();  // the current poll or the rest of a blink step
    thread_.reset();
    poller_.reset();
    button_->setEnabled(true);
    button_->setText(ownCaption_);
}

void KeyTest::TestTimerTimer() {
    if (!running()) return;
    const bool pressed = poller_->takePress();  // taken always: a press seen during a blink counts once
    const auto tick = countdown_.tick(pressed || poller_->blinking());
    button_->setText(tick.shown ? QString::number(*tick.shown) + QStringLiteral("...") : ownCaption_);
    if (!tick.ends) return;
    end();
    emit finished(false);
}

void KeyTest::mouseStoppedAnswering(int run) {
    // A test that was stopped and started again before this queued call arrived has a new run_, so
    // the old report is dropped.
    if (run != run_ || !running()) return;
    end();
    emit finished(true);
}

}  // namespace kqm::keys::ui
