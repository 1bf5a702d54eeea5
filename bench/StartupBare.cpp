// A bare Qt window of the editor's size, for the start-up benchmark to compare against: it says "shown"
// on standard output once the window has drawn its first frame, and ends.

#include <QApplication>
#include <QWidget>

#include "FirstFrameProbe.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1000, 640);
    FirstFrameProbe probe;
    window.show();
    return QApplication::exec();
}
