#pragma once
// One editor per desktop session: the first copy listens on a per-user local socket; a second start asks
// it to restore and raise its window, then exits. Plain Unix sockets: Qt's network module would cost every
// start the loading of its libraries.

#include <QObject>
#include <QString>
#include <memory>
#include <vector>

class QSocketNotifier;

namespace kqm::app {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    /// `name`: the socket's path, or a bare name for a socket in the temporary folder.
    explicit SingleInstance(QString name, QObject* parent = nullptr);
    ~SingleInstance() override;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    /// The socket of `program` ("kqm2710-editor", "kqm2710-editor-demo"): a path in the user's private
    /// runtime folder ($XDG_RUNTIME_DIR), or in a folder of the user's own made 0700, so that no other
    /// user can take it. Empty when no such folder can be had.
    [[nodiscard]] static QString socketPath(const QString& program);

    /// True when another copy answered and was asked to show itself: this copy should exit. Waits a little
    /// while a running copy is too busy to take the call (see runningCopySilent()).
    [[nodiscard]] bool handOverToRunningCopy();
    /// After a failed hand-over: a copy listens, but did not take the call in time. This copy must not
    /// take its socket.
    [[nodiscard]] bool runningCopySilent() const { return silent_; }
    /// Callers connected and not yet done (at most kMostCallers).
    [[nodiscard]] std::size_t callerCount() const { return callers_.size(); }
    /// True while accepting is paused because the program ran out of descriptors.
    [[nodiscard]] bool acceptPaused() const { return acceptPaused_; }

    static constexpr std::size_t kMostCallers = 8;
    /// Starts listening for later copies; false when the name cannot be taken.
    bool listen();

signals:
    /// A later copy asked this one to restore and raise its window.
    void raiseRequested();

private:
    /// A later copy that connected: what it sent so far.
    struct Caller {
        int fd;
        std::unique_ptr<QSocketNotifier> notifier;
        QByteArray received;
        quint64 serial;  ///< tells this call from a later one on the same descriptor number
    };
    [[nodiscard]] std::vector<Caller>::iterator callerOf(int fd);
    void acceptCallers();
    /// Stops accepting for a moment: nothing can be accepted now, and the notifier would fire at once again.
    void pauseAccepting();
    void readCaller(int fd);
    void dropCaller(int fd);

    QString path_;
    int server_ = -1;
    std::unique_ptr<QSocketNotifier> serverNotifier_;
    std::vector<Caller> callers_;
    quint64 nextSerial_ = 0;
    bool silent_ = false;
    bool acceptPaused_ = false;
};

}  // namespace kqm::app
