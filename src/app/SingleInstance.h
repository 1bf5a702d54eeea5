#pragma once
// One editor per desktop session: the first copy listens on a per-user local socket; a second start asks
// it to restore and raise its window, then exits.

#include <QLocalServer>
#include <QObject>
#include <QString>

namespace kqm::app {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(QString name, QObject* parent = nullptr);

    /// The socket of `program` ("kqm2710-editor", "kqm2710-editor-demo"): a path in the user's private
    /// runtime folder ($XDG_RUNTIME_DIR), or in a folder of the user's own made 0700, so that no other
    /// user can take it. Empty when no such folder can be had.
    [[nodiscard]] static QString socketPath(const QString& program);

    /// True when another copy answered and was asked to show itself: this copy should exit.
    [[nodiscard]] bool handOverToRunningCopy();
    /// Starts listening for later copies; false when the name cannot be taken.
    bool listen();

signals:
    /// A later copy asked this one to restore and raise its window.
    void raiseRequested();

private:
    QString name_;
    QLocalServer server_;
};

}  // namespace kqm::app
