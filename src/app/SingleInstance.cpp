#include "app/SingleInstance.h"

#include <QLocalSocket>

namespace kqm::app {

namespace {
constexpr char kRaise[] = "raise\n";
constexpr int kTimeoutMs = 1000;
}  // namespace

SingleInstance::SingleInstance(QString name, QObject* parent) : QObject(parent), name_(std::move(name)) {
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->readAll().contains("raise")) emit raiseRequested();
            });
        }
    });
}

QString SingleInstance::defaultName() {
    const QString user = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME", QStringLiteral("user")));
    return QStringLiteral("kqm2710-editor-") + user;
}

bool SingleInstance::handOverToRunningCopy() {
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(kTimeoutMs)) return false;
    socket.write(kRaise);
    socket.waitForBytesWritten(kTimeoutMs);
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::listen() {
    if (server_.listen(name_)) return true;
    // A socket left behind by a copy that crashed: nobody answered on it, so it can go.
    QLocalServer::removeServer(name_);
    return server_.listen(name_);
}

}  // namespace kqm::app
