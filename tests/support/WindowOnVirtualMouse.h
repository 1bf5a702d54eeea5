#pragma once
// The main window on a virtual mouse that holds a given image, read in, in English, with the polling
// timer stopped and every message recorded instead of shown.

#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/TForm1.h"
#include "device/Sleeper.h"
#include "device/VirtualTransport.h"
#include "support/ImageWith.h"

namespace kqm::testing {

struct WindowOnVirtualMouse {
    std::shared_ptr<device::VirtualMouse> mouse;
    device::VirtualTransport transport;
    device::CountingSleeper sleeper;
    std::unique_ptr<app::TForm1> window;
    QStringList messages;

    /// Opens the window and reads the mouse; false when the window did not take it.
    bool open(const config::DeviceImage& image) {
        // The backups the window keeps before each write go to a private folder, never the user's.
        static const QTemporaryDir state;
        qputenv("XDG_STATE_HOME", state.path().toLocal8Bit());
        mouse = std::make_shared<device::VirtualMouse>(image);
        transport.addMouse(mouse);
        window = std::make_unique<app::TForm1>(transport, sleeper);
        window->setMessageHandler([this](const QString& text) { messages << text; });
        window->DevTimer().stop();
        window->show();
        window->languageButtonClicked(3);
        window->DevTimerTimer();
        return !window->noDeviceView();
    }
};

}  // namespace kqm::testing
