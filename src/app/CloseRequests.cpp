#include "app/CloseRequests.h"

#include <QGuiApplication>
#include <QSocketNotifier>
#include <cerrno>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include "app/TForm1.h"

#ifndef QT_NO_SESSIONMANAGER
#include <QSessionManager>
#endif

namespace kqm::app {

namespace {

/// The pipe the handlers write to: [0] read by the window's thread, [1] written by the handlers.
int signalPipe[2] = {-1, -1};

extern "C" void writeSignalToPipe(int signal) {
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(signal);
    // A full pipe already holds a request; nothing is lost by dropping this one.
    (void)!::write(signalPipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

CloseRequests::CloseRequests(TForm1& window) : window_(window) {
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &CloseRequests::readPipe);
    installed_ = true;
    for (std::size_t n = 0; n < kSignals.size(); ++n) {
        struct sigaction action {};
        action.sa_handler = writeSignalToPipe;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        if (::sigaction(kSignals[n], &action, &previous_[n]) != 0) installed_ = false;
    }
    // A parent that started the editor with these signals blocked does not keep it from hearing them; one
    // that came before the handlers were there is heard now.
    sigset_t handled;
    sigemptyset(&handled);
    for (const int signal : kSignals) sigaddset(&handled, signal);
    (void)::pthread_sigmask(SIG_UNBLOCK, &handled, nullptr);  // fails only for an invalid argument
#ifndef QT_NO_SESSIONMANAGER
    // The session ends: a running write is finished first, then the window closes. Without a transfer the
    // session manager's own quit closes the window as usual.
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) {
        if (window_.transferBlocked()) window_.closeAndQuit();
    });
#endif
}

CloseRequests::~CloseRequests() {
    for (std::size_t n = 0; n < kSignals.size(); ++n) (void)::sigaction(kSignals[n], &previous_[n], nullptr);
    delete notifier_;
    for (int& end : signalPipe) {
        if (end >= 0) ::close(end);
        end = -1;
    }
}

void CloseRequests::readPipe() {
    unsigned char received[16];
    while (::read(signalPipe[0], received, sizeof received) > 0) {}
    qInfo("signal received: the editor closes%s", window_.transferBlocked() ? " once the mouse is written" : "");
    window_.closeAndQuit();
}

}  // namespace kqm::app
