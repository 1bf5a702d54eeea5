// A bare Qt window of the editor's size, for the start-up benchmark to compare against: it says "shown"
// on standard output once the window is exposed, and ends.

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1000, 640);
    window.show();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (window.windowHandle() != nullptr && window.windowHandle()->isExposed()) {
            std::fputs("shown\n", stdout);
            std::fflush(stdout);
            QApplication::quit();
        }
    });
    poll.start(1);
    return QApplication::exec();
}
