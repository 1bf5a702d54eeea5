// Renders the editor's pages in every language into PNG files, with a virtual mouse read in, so the look
// can be checked without clicking through the window: kqm_screenshots OUTPUT_FOLDER

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QTabWidget>
#include <QTemporaryDir>
#include <memory>

#include "app/MessageDialog.h"
#include "app/PermissionAdvice.h"
#include "app/TForm1.h"
#include "app/TFormLoadingUI.h"
#include "config/FactoryImages.h"
#include "device/VirtualTransport.h"
#include "fire/ui/FireMacroEditor.h"
#include "fire/ui/FirePage.h"
#include "macros/ui/InputSource.h"
#include "macros/ui/MacroPage.h"
#include "shell/ui/EngineerPage.h"

namespace {

/// Plays a short recording into the macro page: Ctrl+C, a click and a space bar tap.
class PlayedSource final : public kqm::macros::ui::InputSource {
public:
    using InputSource::InputSource;
    bool start() override { return true; }
    void stop() override {}
    bool desktopWide() const override { return true; }
    void play() {
        struct Step {
            bool key;
            std::uint8_t code;
            bool down;
            quint64 ms;
        };
        constexpr Step steps[] = {{true, 0x11, true, 0},    {true, 0x43, true, 96},   {true, 0x43, false, 168},
                                  {true, 0x11, false, 232}, {false, 0x01, true, 610}, {false, 0x01, false, 702},
                                  {true, 0x20, true, 1450}, {true, 0x20, false, 1530}};
        for (const auto& step : steps) {
            if (step.key) {
                emit keyChanged(step.code, step.down, step.ms);
            } else {
                emit buttonChanged(step.code, step.down, step.ms);
            }
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    // The pictures are made with files of their own: the user's macro library and desktop settings are
    // never read or changed (the desktop rows show KDE's defaults from an empty configuration).
    QTemporaryDir home;
    if (!home.isValid()) return 1;
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    if (qEnvironmentVariableIsEmpty("KQM2710_DESKTOP")) qputenv("KQM2710_DESKTOP", "kde");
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
        kqm::shell::ui::PageId page;
    };
    const Shot shots[] = {
        {"office", kqm::shell::ui::PageId::Office},     {"game", kqm::shell::ui::PageId::Game},
        {"advanced", kqm::shell::ui::PageId::Advanced}, {"light", kqm::shell::ui::PageId::Light},
        {"macro", kqm::shell::ui::PageId::Macro},       {"engineer", kqm::shell::ui::PageId::Engineer}};
    int written = 0;
    for (int language = 1; language <= 3; ++language) {
        window.languageButtonClicked(language);
        for (const auto& shot : shots) {
            window.switchPage(shot.page);
            QApplication::processEvents();
            const QString file =
                QStringLiteral("%1/L%2_%3.png").arg(folder).arg(language).arg(QLatin1String(shot.name));
            if (window.grab().save(file)) ++written;
        }
    }
    // The office page with the function menu and a submenu open, in English and simplified Chinese.
    const auto send = [](QWidget* target, QEvent&& event) { QApplication::sendEvent(target, &event); };
    for (int language : {3, 1}) {
        window.languageButtonClicked(language);
        window.switchPage(kqm::shell::ui::PageId::Office);
        auto* key = window.findChild<QWidget*>(QStringLiteral("Key3"));
        auto* heading = window.findChild<QWidget*>(QStringLiteral("Key_Media"));
        if (key == nullptr || heading == nullptr) continue;
        const QPointF at(4, 4);
        send(key, QMouseEvent(QEvent::MouseButtonPress, at, key->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier));
        send(key, QMouseEvent(QEvent::MouseButtonRelease, at, key->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                              Qt::NoModifier));
        send(heading, QEnterEvent(at, at, at));
        QApplication::processEvents();
        const QString file = QStringLiteral("%1/L%2_office_menu.png").arg(folder).arg(language);
        if (window.grab().save(file)) ++written;
        window.HideAllMenu();
    }
    // The macro page with a recorded macro, and with the insert panel open on recorded keys.
    auto& macroPage = window.macroPage();
    PlayedSource* played = nullptr;
    macroPage.setSourceFactory([&played](QObject* parent) {
        auto source = std::make_unique<PlayedSource>(parent);
        played = source.get();
        return source;
    });
    // While it records, the hint says how to stop.
    for (int language = 1; language <= 3; ++language) {
        window.languageButtonClicked(language);
        window.switchPage(kqm::shell::ui::PageId::Macro);
        macroPage.LB_PCMacroNameClick(2);
        macroPage.Btn_StartClick();
        QApplication::processEvents();
        if (window.grab().save(QStringLiteral("%1/L%2_macro_recording.png").arg(folder).arg(language))) ++written;
        macroPage.Btn_StartClick();
    }
    window.languageButtonClicked(1);
    window.switchPage(kqm::shell::ui::PageId::Macro);
    macroPage.LB_PCMacroNameClick(2);
    macroPage.Btn_StartClick();
    if (played != nullptr) played->play();
    macroPage.Btn_StartClick();
    for (int language = 1; language <= 3; ++language) {
        window.languageButtonClicked(language);
        window.switchPage(kqm::shell::ui::PageId::Macro);
        QApplication::processEvents();
        if (window.grab().save(QStringLiteral("%1/L%2_macro_recorded.png").arg(folder).arg(language))) ++written;
        if (auto* events = window.findChild<QListWidget*>(QStringLiteral("LB_macro"))) events->setCurrentRow(2);
        macroPage.Btn_InsertClick();
        if (auto* kinds = window.findChild<QComboBox*>(QStringLiteral("CB_Insert"))) kinds->setCurrentIndex(2);
        QApplication::processEvents();
        if (window.grab().save(QStringLiteral("%1/L%2_macro_insert.png").arg(folder).arg(language))) ++written;
        macroPage.Btn_CancelClick();
    }
    // The fire page on the gun with three rows, for game button 5.
    for (int language = 1; language <= 3; ++language) {
        window.languageButtonClicked(language);
        window.switchPage(kqm::shell::ui::PageId::Game);
        window.openFirePage(2, 5);
        window.firePage().Btn_FireClick(7);
        QApplication::processEvents();
        if (window.grab().save(QStringLiteral("%1/L%2_fire.png").arg(folder).arg(language))) ++written;
        window.firePage().Btn_FireExitClick();
    }
    // The fire macro editor, unlocked on the page's background, with record 1 chosen.
    auto& firePage = window.firePage();
    firePage.setPasswordPrompt([] { return std::optional<std::string>(std::string(kqm::shell::kFirePageAccessCode)); });
    for (int k = 0; k < kqm::shell::kDoubleClicksPerPrompt; ++k) firePage.Img_Base_5DblClick();
    window.languageButtonClicked(1);
    window.switchPage(kqm::shell::ui::PageId::Game);
    window.openFirePage(2, 5);
    firePage.editor().LB_FireMacroNameClick(0);
    QApplication::processEvents();
    if (window.grab().save(QStringLiteral("%1/L1_fire_editor.png").arg(folder))) ++written;
    firePage.Btn_FireExitClick();
    firePage.Img_Base_5DblClick();  // locked again
    // The engineer page's second tab, unlocked.
    auto& engineer = window.engineerPage();
    engineer.setPasswordPrompt([] { return std::optional<std::string>(std::string(kqm::shell::kEngineerAccessCode)); });
    for (int k = 0; k < kqm::shell::kDoubleClicksPerPrompt; ++k) engineer.Img_Logo4DblClick();
    window.switchPage(kqm::shell::ui::PageId::Engineer);
    engineer.pageControl()->setCurrentIndex(1);
    QApplication::processEvents();
    if (window.grab().save(QStringLiteral("%1/L1_engineer_tab2.png").arg(folder))) ++written;
    engineer.pageControl()->setCurrentIndex(0);
    // The loading window part way through a transfer, over the window.
    if (auto* loading = window.loadingWindow()) {
        window.switchPage(kqm::shell::ui::PageId::Office);
        QApplication::processEvents();
        loading->setProgress(96, 256);
        loading->showCentred();
        QApplication::processEvents();
        if (window.grab().save(QStringLiteral("%1/L1_loading.png").arg(folder))) ++written;
        loading->hide();
        loading->clearProgress();
    }
    // A factory build's title bar with the engineer page button, in simplified Chinese.
    window.generalConfig().engineerEnable = 1;
    window.languageButtonClicked(1);
    window.switchPage(kqm::shell::ui::PageId::Office);
    QApplication::processEvents();
    if (window.grab().save(QStringLiteral("%1/L1_office_engineer_button.png").arg(folder))) ++written;
    // The message after a write that failed half-way, with the backup it names, in every language.
    for (int language = 1; language <= 3; ++language) {
        window.languageButtonClicked(language);
        const QString text = window.langText("Str109") + QStringLiteral("\n\n") +
                             window.langText("BackupWayBack")
                                 .arg(QStringLiteral("/home/someone/.local/state/kqm2710-editor/backups/"
                                                     "20261213T105203.123Z-editor-apply.bin"));
        if (window.messageDialog(text)->grab().save(
                QStringLiteral("%1/L%2_message_backup.png").arg(folder).arg(language)))
            ++written;
        // The permission message: the rule missing, and the rule installed in a session without a seat.
        const std::vector<std::string> nodes{"/dev/hidraw3"};
        const auto texts = [&window](const char* key) { return window.langText(key); };
        const kqm::device::AccessFacts missing{};
        const kqm::device::AccessFacts noSeat{"/usr/lib/udev/rules.d/70-kqm2710.rules", false, false, std::nullopt};
        for (const auto& [facts, name] : {std::pair{missing, "missing"}, std::pair{noSeat, "noseat"}}) {
            const auto dialog = window.messageDialog(kqm::app::permissionAdvice(facts, nodes, texts));
            if (dialog->grab().save(QStringLiteral("%1/L%2_message_permission_%3.png")
                                        .arg(folder)
                                        .arg(language)
                                        .arg(QLatin1String(name))))
                ++written;
        }
    }
    return written == 45 ? 0 : 1;
}
