#pragma once
// The key test of the engineer page: while it runs, a worker thread polls the mouse's buttons and every
// press makes that button's key blink; the test button counts down "5..." to "0..." once a second and
// the test ends on "0...", about six seconds after the last press. The worker is the only user of the
// mouse meanwhile (the window holds its transfer guard); its key changes reach the window's thread as
// queued signals. The window enters the mouse's command mode before start() and leaves it on finished().

#include <QObject>
#include <QString>
#include <QTimer>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "keys/KeyTestCountdown.h"
#include "keys/KeyTestPoller.h"

class QAbstractButton;
class QThread;
class QWidget;

namespace kqm::keys::ui {

class KeyTest : public QObject {
    Q_OBJECT
public:
    struct Timings {
        std::chrono::milliseconds tick{1000};      ///< the countdown's step
        std::chrono::milliseconds blinkStep{500};  ///< between the steps of a blink
    };
    /// The mouse's button bitmap, nothing when it did not answer; called on the worker thread.
    using Poll = std::function<std::optional<std::uint16_t>()>;

    /// `testButton` counts down; `keys` are the keys of buttons 1..9 that blink.
    KeyTest(QAbstractButton* testButton, const std::array<QWidget*, KeyTestPoller::kButtons>& keys,
            QObject* parent = nullptr);
    ~KeyTest() override;

    void setTimings(const Timings& timings) { timings_ = timings; }
    [[nodiscard]] bool running() const { return poller_ != nullptr; }
    [[nodiscard]] QTimer& TestTimer() { return testTimer_; }

    /// Disables the test button and starts the worker and the countdown. The button's caption now is its
    /// own, shown again after a press and at the end.
    void start(Poll poll);
    /// Ends a running test at once (the window closes), without `finished`; true when one ran.
    bool stop();

    /// The countdown tick.
    void TestTimerTimer();

signals:
    /// The test ended by itself: after the countdown, or (`mouseLost`) because the mouse stopped answering.
    void finished(bool mouseLost);
    /// A key shown or hidden; sent from the worker thread, carried out on the window's.
    void keyShown(int button, bool visible);

private:
    void end();
    void mouseStoppedAnswering(int run);

    QAbstractButton* button_;
    std::array<QWidget*, KeyTestPoller::kButtons> keys_;
    Timings timings_;
    QTimer testTimer_;
    KeyTestCountdown countdown_;
    QString ownCaption_;
    std::unique_ptr<KeyTestPoller> poller_;
    std::unique_ptr<QThread> thread_;
    int run_ = 0;  ///< counts the tests, so a late word from an ended one is not taken for the current one
};

}  // namespace kqm::keys::ui
