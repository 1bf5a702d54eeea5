// Renders the editor's pages in every language into PNG files, with a virtual mouse read in, so the look
// can be checked without clicking through the window: kqm_screenshots OUTPUT_FOLDER

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <memory>

#include "app/TForm1.h"
#include "config/FactoryImages.h"
#include "device/VirtualTransport.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(folder);

    kqm::device::VirtualTransport transport;
    transport.addMouse(std::make_shared<kqm::device::VirtualMouse>(kqm::config::factoryImage(1)));
    kqm::device::CountingSleeper sleeper;
    kqm::app::TForm1 window(transport, sleeper);
    window.setMessageHandler([](const QString&) {});
    window.DevTimer().stop();
    window.show();
    window.DevTimerTimer();  // finds and reads the virtual mouse

    struct Shot {
        const char* name;
        kqm::skin::PageId page;
    };
    const Shot shots[] = {{"office", kqm::skin::PageId::Office}, {"game", kqm::skin::PageId::Game},
                          {"advanced", kqm::skin::PageId::Advanced}, {"light", kqm::skin::PageId::Light},
                          {"macro", kqm::skin::PageId::Macro}, {"engineer", kqm::skin::PageId::Engineer}};
    int written = 0;
    for (int language = 1; language <= 3; ++language) {
        window.languageButtonClicked(language);
        for (const auto& shot : shots) {
            window.switchPage(shot.page);
            QApplication::processEvents();
            const QString file = QStringLiteral("%1/L%2_%3.png").arg(folder).arg(language).arg(QLatin1String(shot.name));
            if (window.grab().save(file)) ++written;
        }
    }
    window.switchPage(kqm::skin::PageId::Office);
    return written == 18 ? 0 : 1;
}
