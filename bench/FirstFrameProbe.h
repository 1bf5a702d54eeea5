#pragma once
// Says "shown" on standard output once the program's first window has drawn its first frame on the
// screen, and ends the program: the moment a person sees the window. Make it before the window is shown;
// it watches the whole application, so it works for windows the program makes on its own.

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>
#include <cstdio>

class FirstFrameProbe : public QObject {
public:
    FirstFrameProbe() { QCoreApplication::instance()->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Expose) return false;
        auto* window = qobject_cast<QWindow*>(watched);
        if (window == nullptr || !window->isExposed()) return false;
        QCoreApplication::instance()->removeEventFilter(this);
        watched->event(event);  // the window draws its first frame here
        std::fputs("shown\n", stdout);
        std::fflush(stdout);
        QCoreApplication::quit();
        return true;
    }
};
