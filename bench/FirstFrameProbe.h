#pragma once
// Says "shown" on standard output once a window has drawn its first frame on the screen, and ends the
// program: the moment a person sees the window. Install it after show(), when the window has its handle.

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <cstdio>

class FirstFrameProbe : public QObject {
public:
    explicit FirstFrameProbe(QWidget& window) : window_(window) { window.windowHandle()->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Expose || !window_.windowHandle()->isExposed()) return false;
        watched->removeEventFilter(this);
        watched->event(event);  // the window draws its first frame here
        std::fputs("shown\n", stdout);
        std::fflush(stdout);
        QCoreApplication::quit();
        return true;
    }

private:
    QWidget& window_;
};
