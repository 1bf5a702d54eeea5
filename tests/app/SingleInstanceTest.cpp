// One editor per user, under pressure: callers that connect and say nothing, a copy too busy to answer, and
// a session without HOME or a runtime folder.

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <filesystem>

#include <pwd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/SingleInstance.h"

using kqm::app::SingleInstance;

namespace {

sockaddr_un addressOf(const QString& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = path.toLocal8Bit();
    std::memcpy(address.sun_path, native.constData(), static_cast<std::size_t>(native.size()));
    return address;
}

int openDescriptors() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

/// In a child process: `silent` connections that say nothing, then a later copy's "raise"; exits 0 when
/// that went through. Plain system calls only, as befits a forked child.
[[noreturn]] void floodThenRaise(const QString& path, int silent, const rlimit& limit) {
    ::setrlimit(RLIMIT_NOFILE, &limit);  // the editor's tight limit is not the callers'
    sockaddr_un address = addressOf(path);
    std::vector<int> kept;
    for (int i = 0; i < silent; ++i) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        if (fd < 0) break;
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
            ::close(fd);
            ::usleep(2000);  // the queue is full: let the editor take some
            continue;
        }
        kept.push_back(fd);
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
            ::send(fd, "raise\n", 6, MSG_NOSIGNAL) == 6) {
            ::usleep(3000 * 1000);  // the silent ones stay connected until the editor has answered
            ::_exit(0);
        }
        if (fd >= 0) ::close(fd);
        ::usleep(50 * 1000);
    }
    ::_exit(1);
}

}  // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT

private slots:
    // Many callers that connect and stay silent once took every descriptor of the editor; a failed accept
    // then made its notifier fire without end, and a later start was never answered.
    void silentCallersNeitherExhaustTheEditorNorKeepALaterCopyOut() {
        QTemporaryDir runtime;
        const QString path = runtime.filePath(QStringLiteral("editor.socket"));
        SingleInstance first(path);
        QVERIFY(first.listen());
        int raised = 0;
        connect(&first, &SingleInstance::raiseRequested, this, [&] { ++raised; });

        rlimit old{};
        QCOMPARE(::getrlimit(RLIMIT_NOFILE, &old), 0);
        rlimit tight = old;
        tight.rlim_cur = static_cast<rlim_t>(openDescriptors() + 24);
        QCOMPARE(::setrlimit(RLIMIT_NOFILE, &tight), 0);
        const pid_t child = ::fork();
        if (child == 0) floodThenRaise(path, 200, old);
        QTRY_COMPARE_WITH_TIMEOUT(raised, 1, 15000);
        QVERIFY(first.callerCount() <= SingleInstance::kMostCallers);
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(::setrlimit(RLIMIT_NOFILE, &old) == 0);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        // The silent ones are gone after a moment, whatever they do.
        QTRY_COMPARE_WITH_TIMEOUT(first.callerCount(), std::size_t{0}, 5000);
    }

    // Out of descriptors, the editor rests from accepting instead of spinning, and answers again afterwards.
    void runningOutOfDescriptorsPausesAccepting() {
        QTemporaryDir runtime;
        const QString path = runtime.filePath(QStringLiteral("editor.socket"));
        SingleInstance first(path);
        QVERIFY(first.listen());
        int raised = 0;
        connect(&first, &SingleInstance::raiseRequested, this, [&] { ++raised; });
        sockaddr_un address = addressOf(path);
        const int caller = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(::connect(caller, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0);
        rlimit old{};
        QCOMPARE(::getrlimit(RLIMIT_NOFILE, &old), 0);
        rlimit none = old;
        const int lowestFree = ::dup(0);  // the number the next descriptor would get
        ::close(lowestFree);
        none.rlim_cur = static_cast<rlim_t>(lowestFree);  // not one more
        QCOMPARE(::setrlimit(RLIMIT_NOFILE, &none), 0);
        QTRY_VERIFY(first.acceptPaused());
        QCOMPARE(::setrlimit(RLIMIT_NOFILE, &old), 0);
        QVERIFY(::send(caller, "raise\n", 6, MSG_NOSIGNAL) == 6);
        QTRY_COMPARE_WITH_TIMEOUT(raised, 1, 5000);
        QVERIFY(!first.acceptPaused());
        ::close(caller);
    }

    // A copy that listens but takes no call is not taken for a crashed one: its socket is not this start's.
    void aCopyThatDoesNotAnswerKeepsItsSocket() {
        QTemporaryDir runtime;
        const QString path = runtime.filePath(QStringLiteral("editor.socket"));
        const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address = addressOf(path);
        QVERIFY(::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0);
        QVERIFY(::listen(server, 0) == 0);
        std::vector<int> waiting;  // fill its queue of calls
        for (int i = 0; i < 4; ++i) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
            if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0)
                waiting.push_back(fd);
            else
                ::close(fd);
        }
        SingleInstance later(path);
        QVERIFY(!later.handOverToRunningCopy());
        QVERIFY(later.runningCopySilent());
        for (const int fd : waiting) ::close(fd);
        ::close(server);
    }

    // Without HOME and a runtime folder every start still finds the same socket: the account's own.
    void withoutHomeEveryStartFindsTheSameSocket() {
        const QByteArray home = qgetenv("HOME"), runtime = qgetenv("XDG_RUNTIME_DIR"),
                         cache = qgetenv("XDG_CACHE_HOME");
        qunsetenv("XDG_RUNTIME_DIR");
        qunsetenv("XDG_CACHE_HOME");
        const passwd* account = ::getpwuid(::getuid());
        QVERIFY(account != nullptr);
        qputenv("HOME", account->pw_dir);
        const QString withHome = SingleInstance::socketPath(QStringLiteral("kqm2710-editor-test"));
        qunsetenv("HOME");
        const QString without = SingleInstance::socketPath(QStringLiteral("kqm2710-editor-test"));
        qputenv("HOME", home);
        qputenv("XDG_RUNTIME_DIR", runtime);
        qputenv("XDG_CACHE_HOME", cache);
        QVERIFY(!without.isEmpty());
        QCOMPARE(without, withHome);
    }
};

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    SingleInstanceTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "SingleInstanceTest.moc"
