#include "app/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "config/DataFolder.h"

namespace kqm::app {

namespace {
constexpr char kRaise[] = "raise\n";
constexpr std::size_t kMostReceived = 64;  ///< a caller sends "raise"; more is not a copy of this program
/// A copy of this program says its word at once: a caller silent for longer is dropped.
constexpr int kCallerPatienceMs = 1000;
/// How long accepting rests after the program ran out of descriptors.
constexpr int kAcceptPauseMs = 500;
/// A later copy tries this often, 100 ms apart, while the running copy's queue of calls is full.
constexpr int kConnectTries = 20;

/// A folder only this user can enter: it exists, is ours, and nobody else has any access to it.
bool privateFolder(const QString& path) {
    struct stat st {};
    const QByteArray native = QFile::encodeName(path);
    return ::lstat(native.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
           (st.st_mode & 077) == 0;
}

/// The socket address of `path`; false when the path does not fit.
bool addressOf(const QString& path, sockaddr_un& address) {
    const QByteArray native = QFile::encodeName(path);
    address = {};
    address.sun_family = AF_UNIX;
    if (native.isEmpty() || static_cast<std::size_t>(native.size()) >= sizeof(address.sun_path)) return false;
    std::memcpy(address.sun_path, native.constData(), static_cast<std::size_t>(native.size()));
    return true;
}

int newSocket() { return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0); }

sockaddr* asAddress(sockaddr_un& address) { return reinterpret_cast<sockaddr*>(&address); }

}  // namespace

SingleInstance::SingleInstance(QString name, QObject* parent)
    : QObject(parent),
      path_(name.isEmpty() || QDir::isAbsolutePath(name) ? std::move(name)
                                                         : QDir::tempPath() + QLatin1Char('/') + name) {}

SingleInstance::~SingleInstance() {
    for (const Caller& caller : callers_) ::close(caller.fd);
    if (server_ >= 0) {
        serverNotifier_.reset();
        ::close(server_);
        ::unlink(QFile::encodeName(path_).constData());
    }
}

QString SingleInstance::socketPath(const QString& program) {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && privateFolder(runtime))
        return runtime + QLatin1Char('/') + program + QStringLiteral(".socket");
    // No private runtime folder: one of our own in the user's cache folder, found as the data folder is
    // (without HOME, the account's home), so that every start of this user finds the same socket.
    const QString xdgCache = qEnvironmentVariable("XDG_CACHE_HOME");
    const QString cache = QDir::isAbsolutePath(xdgCache)
                              ? xdgCache
                              : QFile::decodeName(config::homeFolder().c_str()) + QStringLiteral("/.cache");
    const QString folder = cache + QStringLiteral("/kqm2710-editor");
    QDir().mkpath(folder);
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    if (!privateFolder(folder)) return {};
    return folder + QLatin1Char('/') + program + QStringLiteral(".socket");
}

bool SingleInstance::handOverToRunningCopy() {
    silent_ = false;
    sockaddr_un address{};
    if (!addressOf(path_, address)) return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    // A local connect answers at once: refused when nobody listens, missing when there is no socket, "try
    // again" when a copy listens but its queue of calls is full (a blocking connect would hang there).
    bool handedOver = false;
    for (int attempt = 0; attempt < kConnectTries; ++attempt) {
        if (::connect(fd, asAddress(address), sizeof(address)) == 0) {
            handedOver = true;
            break;
        }
        if (errno != EAGAIN && errno != EINTR) break;
        silent_ = attempt + 1 == kConnectTries;
        ::usleep(100 * 1000);
    }
    if (handedOver) {
        const auto length = static_cast<ssize_t>(sizeof(kRaise) - 1);
        handedOver = ::send(fd, kRaise, sizeof(kRaise) - 1, MSG_NOSIGNAL) == length;
    }
    ::close(fd);
    return handedOver;
}

bool SingleInstance::listen() {
    sockaddr_un address{};
    if (server_ >= 0 || !addressOf(path_, address)) return server_ >= 0;
    const int fd = newSocket();
    if (fd < 0) return false;
    bool bound = ::bind(fd, asAddress(address), sizeof(address)) == 0;
    if (!bound && errno == EADDRINUSE) {
        // A socket left behind by a copy that crashed: nobody answered on it, so it can go.
        ::unlink(address.sun_path);
        bound = ::bind(fd, asAddress(address), sizeof(address)) == 0;
    }
    if (!bound || ::listen(fd, 4) != 0) {
        ::close(fd);
        return false;
    }
    server_ = fd;
    serverNotifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(serverNotifier_.get(), &QSocketNotifier::activated, this, &SingleInstance::acceptCallers);
    return true;
}

void SingleInstance::acceptCallers() {
    // However many connect and say nothing, the program keeps a few descriptors for them: the oldest goes.
    if (callers_.size() >= kMostCallers) dropCaller(callers_.front().fd);
    const int fd = ::accept4(server_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) {
        if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
            // The call waits in the queue; without a descriptor it cannot be taken, and the notifier would
            // fire again at once. A silent caller makes room, and accepting rests a moment.
            if (!callers_.empty()) dropCaller(callers_.front().fd);
            pauseAccepting();
        }
        return;
    }
    auto notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(notifier.get(), &QSocketNotifier::activated, this, [this, fd] { readCaller(fd); });
    const quint64 serial = nextSerial_++;
    callers_.push_back({fd, std::move(notifier), {}, serial});
    QTimer::singleShot(kCallerPatienceMs, this, [this, fd, serial] {
        const auto caller = callerOf(fd);
        if (caller != callers_.end() && caller->serial == serial) dropCaller(fd);
    });
}

void SingleInstance::pauseAccepting() {
    if (acceptPaused_ || !serverNotifier_) return;
    acceptPaused_ = true;
    serverNotifier_->setEnabled(false);
    QTimer::singleShot(kAcceptPauseMs, this, [this] {
        acceptPaused_ = false;
        if (serverNotifier_) serverNotifier_->setEnabled(true);
    });
}

std::vector<SingleInstance::Caller>::iterator SingleInstance::callerOf(int fd) {
    return std::find_if(callers_.begin(), callers_.end(), [fd](const Caller& c) { return c.fd == fd; });
}

void SingleInstance::readCaller(int fd) {
    const auto caller = callerOf(fd);
    if (caller == callers_.end()) return;
    char chunk[kMostReceived];
    const ssize_t got = ::read(fd, chunk, sizeof(chunk));
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) return;
    if (got > 0) caller->received.append(chunk, got);
    const bool raise = caller->received.contains("raise");
    if (got <= 0 || raise || static_cast<std::size_t>(caller->received.size()) > kMostReceived) {
        dropCaller(fd);
        if (raise) emit raiseRequested();
    }
}

void SingleInstance::dropCaller(int fd) {
    const auto caller = callerOf(fd);
    if (caller == callers_.end()) return;
    // The notifier may be the one whose signal is being handled: it goes once that is over.
    QSocketNotifier* notifier = caller->notifier.release();
    notifier->setEnabled(false);
    notifier->deleteLater();
    ::close(caller->fd);
    callers_.erase(caller);
}

}  // namespace kqm::app
