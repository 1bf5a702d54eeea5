// The editor window, offscreen, against the hidraw test bed: its polling tick finds the mouse through
// hidapi, reads it, and notices when it is pulled out.

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "app/TForm1.h"
#include "config/FactoryImages.h"
#include "device/DeviceIds.h"
#include "device/Sleeper.h"
#include "device/hid/HidapiTransport.h"
#include "hidraw/HidrawBed.h"

using namespace kqm;

class EditorOnBedTest : public QObject {
    Q_OBJECT

private:
    // Destroyed in reverse: the window closes its handle before the transport and the bed go.
    std::unique_ptr<testbed::HidrawBed> bed_;
    std::shared_ptr<device::VirtualMouse> mouse_;
    std::unique_ptr<device::HidapiTransport> transport_;
    device::CountingSleeper sleeper_;
    std::unique_ptr<app::TForm1> window_;
    QStringList messages_;
    std::string config_;

private slots:
    void init() {
        bed_ = std::make_unique<testbed::HidrawBed>();
        QVERIFY2(bed_->active(), "the bed is invisible: run under umockdev-wrapper (ctest does)");
        mouse_ = std::make_shared<device::VirtualMouse>(config::factoryImage(2));
        for (std::size_t i = 0x700; i < mouse_->memory().size(); ++i) {
            mouse_->memory()[i] = static_cast<std::uint8_t>(i * 13);
        }
        const auto& ids = device::kMouseIds;
        const auto otherRelease =
            bed_->addUsbDevice({ids.vendorId,
                                ids.productId,
                                static_cast<std::uint16_t>(ids.version + 1),
                                "KQM",
                                "KQM2710 Gaming Mouse",
                                {{testbed::descriptorFile("gaming-mouse-config.bin"),
                                  std::make_shared<device::VirtualMouse>(config::factoryImage(3))}}});
        QCOMPARE(otherRelease.size(), std::size_t{1});
        const auto keyboard = bed_->addUsbDevice({0x046D,
                                                  0xC31C,
                                                  0x6400,
                                                  "Keys",
                                                  "USB Keyboard",
                                                  {{testbed::descriptorFile("keyboard-collections.bin"), {}}}});
        QCOMPARE(keyboard.size(), std::size_t{1});
        const auto mouse = bed_->addUsbDevice({ids.vendorId,
                                               ids.productId,
                                               ids.version,
                                               "KQM",
                                               "KQM2710 Gaming Mouse",
                                               {{testbed::descriptorFile("boot-mouse.bin"), {}},
                                                {testbed::descriptorFile("gaming-mouse-shared.bin"), mouse_}}});
        config_ = mouse.at(1);
        transport_ = std::make_unique<device::HidapiTransport>();
        sleeper_.reset();
        messages_.clear();
        window_ = std::make_unique<app::TForm1>(*transport_, sleeper_);
        window_->setMessageHandler([this](const QString& text) { messages_ << text; });
        window_->DevTimer().stop();  // ticks are driven by hand
        window_->show();
        QTRY_VERIFY(window_->windowComplete());  // the rest of the window follows its first frame
    }

    void cleanup() {
        window_.reset();
        transport_.reset();
        bed_.reset();
    }

    void pollingTickFindsTheMouseAndReadsIt() {
        QVERIFY(window_->noDeviceView());
        window_->DevTimerTimer();
        QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join(QStringLiteral(" | "))));
        QVERIFY(!window_->noDeviceView());
        QVERIFY(window_->link().isOpen());
        QCOMPARE(window_->link().path(), config_);
        QCOMPARE(window_->state().image, mouse_->memory());
        QCOMPARE(window_->lastInterfaceCount(), 4);  // nodes, however many collections each carries
    }

    void pullingTheMouseOutReturnsToTheNoDeviceView() {
        window_->DevTimerTimer();
        QVERIFY(window_->link().isOpen());
        bed_->unplug(config_);
        window_->DevTimerTimer();
        QVERIFY(window_->noDeviceView());
        QVERIFY(!window_->link().isOpen());
        QCOMPARE(window_->lastInterfaceCount(), 2);
        QCOMPARE(window_->state().image, config::factoryImage(1));
    }
};

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The window keeps its macro library and scripts in the user's data folder, and the backups of the mouse
    // in the user's state folder: private ones here.
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    qputenv("XDG_STATE_HOME", (data.path() + QStringLiteral("/state")).toLocal8Bit());
    EditorOnBedTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "EditorOnBedTest.moc"
