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

    /// The default name: one per user.
    [[nodiscard]] static QString defaultName();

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
