#pragma once
// Says "shown" on standard output once the program's first window has drawn its first frame on the
// screen, with the program's resident memory then (kB), and ends the program: the moment a person sees
// the window. Make it before the window is shown; it watches the whole application, so it works for
// windows the program makes on its own.

#include <unistd.h>
#include <QCoreApplication>
#include <QEvent>
#include <QWindow>
#include <cstdio>
#include <fstream>

class FirstFrameProbe : public QObject {
public:
    FirstFrameProbe() { QCoreApplication::instance()->installEventFilter(this); }

    /// The resident memory of this process in kB (0 when it cannot be read).
    static long residentKb() {
        std::ifstream statm("/proc/self/statm");
        long pages = 0;
        long resident = 0;
        if (!(statm >> pages >> resident)) return 0;
        return resident * (sysconf(_SC_PAGESIZE) / 1024);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Expose) return false;
        auto* window = qobject_cast<QWindow*>(watched);
        if (window == nullptr || !window->isExposed()) return false;
        QCoreApplication::instance()->removeEventFilter(this);
        watched->event(event);  // the window draws its first frame here
        std::printf("shown %ld\n", residentKb());
        std::fflush(stdout);
        QCoreApplication::quit();
        return true;
    }
};
