// kqm2710-editor-demo: the editor with a virtual mouse plugged in, to try everything without the hardware.

#include <QApplication>
#include <memory>

#include "app/EditorMain.h"
#include "config/FactoryImages.h"
#include "device/VirtualTransport.h"

int main(int argc, char** argv) {
    if (const auto answered = kqm::app::answerWithoutWindow(argc, argv)) return *answered;
    const kqm::app::EarlyStart early;
    QApplication application(argc, argv);
    kqm::device::VirtualTransport transport;
    transport.addMouse(std::make_shared<kqm::device::VirtualMouse>(kqm::config::factoryImage(1)));
    return kqm::app::runEditor(application, transport, QStringLiteral("kqm2710-editor-demo"));
}
