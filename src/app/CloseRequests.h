#pragma once
// Close requests that do not come through the window: SIGTERM, SIGINT and SIGHUP sent to the editor, and
// the session's logout. Each closes the window and ends the program (TForm1::closeAndQuit), after a
// running transfer (TForm1::closeEvent), instead of the program dying in the middle of a write.

#include <QObject>
#include <array>
#include <csignal>

class QSocketNotifier;

namespace kqm::app {

class TForm1;

class CloseRequests : public QObject {
    Q_OBJECT
public:
    static constexpr std::array<int, 3> kSignals{SIGTERM, SIGINT, SIGHUP};

    /// Installs the signal handlers (one object at a time: the handlers write to one pipe) and listens
    /// to the session. The handlers only write the signal's number to a pipe; the window's thread reads
    /// it, also while a transfer handles events.
    explicit CloseRequests(TForm1& window);
    /// Puts back the dispositions the signals had.
    ~CloseRequests() override;
    CloseRequests(const CloseRequests&) = delete;
    CloseRequests& operator=(const CloseRequests&) = delete;

    /// False when the pipe or a handler could not be set up (the signals then end the program as before).
    [[nodiscard]] bool installed() const { return installed_; }

private:
    void readPipe();

    TForm1& window_;
    QSocketNotifier* notifier_ = nullptr;
    std::array<struct sigaction, kSignals.size()> previous_{};
    bool installed_ = false;
};

}  // namespace kqm::app
