// kqm2710-editor: the configuration editor for mice with the KQM2710 controller.

#include <QApplication>

#include "app/EditorMain.h"
#include "device/hid/HidapiTransport.h"

int main(int argc, char** argv) {
    if (const auto answered = kqm::app::answerWithoutWindow(argc, argv)) return *answered;
    const kqm::app::EarlyStart early;
    QApplication application(argc, argv);
    kqm::device::HidapiTransport transport;
    return kqm::app::runEditor(application, transport, QStringLiteral("kqm2710-editor"));
}
