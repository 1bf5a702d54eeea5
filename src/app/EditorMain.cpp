#include "app/EditorMain.h"

#include <QApplication>
#include <QIcon>
#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

#include "app/CloseRequests.h"
#include "app/EditorOptions.h"
#include "app/Fonts.h"
#include "app/SingleInstance.h"
#include "app/TForm1.h"
#include "device/Sleeper.h"
#include "skin/ConfigText.h"
#include "skin/LanguageTables.h"
#include "skin/PicturesAhead.h"

namespace kqm::app {

namespace {

/// The installed icon of the application id, else the built-in one.
void setApplicationIcon() {
    QIcon builtInIcon;
    for (const int size : {48, 128, 256})
        builtInIcon.addFile(QStringLiteral(":/icons/kqm2710-editor-%1.png").arg(size));
    QGuiApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral(KQM_APP_ID), builtInIcon));
}

}  // namespace

EarlyStart::EarlyStart() {
    startFontConfiguration();
    skin::decodeAhead({TForm1::kFirstViewPictures.begin(), TForm1::kFirstViewPictures.end()});
    tables_ = std::async(std::launch::async, [] {
        (void)skin::LanguageTables::builtIn();
        (void)skin::builtInConfig("ORG");
        (void)skin::builtInConfig("ORG1");
    });
}

EarlyStart::~EarlyStart() {
    skin::dropDecodedAhead();
    tables_.wait();
    waitForFontConfiguration();
}

std::optional<int> answerWithoutWindow(int argc, char** argv) {
    const std::vector<std::string_view> words(argv + 1, argv + argc);
    const auto has = [&words](std::string_view word) {
        return std::find(words.begin(), words.end(), word) != words.end();
    };
    if (!has("--version") && !has("--help") && !has("-h")) return std::nullopt;
    const QCoreApplication core(argc, argv);  // no display: the words alone decide
    const auto parsed = parseEditorOptions(QCoreApplication::arguments());
    // Words it does not know may be Qt's own (-platform ...): the application object takes those first.
    if (parsed.exitCode != 0) return std::nullopt;
    std::fputs(qPrintable(parsed.output), stdout);
    return 0;
}

int runEditor(QApplication& application, device::HidTransport& transport, const QString& program) {
    const auto parsed = parseEditorOptions(QCoreApplication::arguments());
    if (parsed.exitCode) {
        std::fputs(qPrintable(parsed.output), *parsed.exitCode == 0 ? stdout : stderr);
        return *parsed.exitCode;
    }
    SingleInstance instance(SingleInstance::socketPath(program));
    if (instance.handOverToRunningCopy()) return 0;
    if (instance.runningCopySilent()) {
        // Its socket is not ours to take: two editors would write the same files and the same mouse.
        std::fputs("kqm2710-editor: an editor is already running but does not answer; try again in a moment.\n",
                   stderr);
        return 1;
    }
    // Without the socket a second copy cannot find this one; the editor itself works all the same.
    if (!instance.listen()) qWarning("single instance: no private socket for %s", qPrintable(program));

    application.setApplicationName(QStringLiteral("kqm2710-editor"));
    application.setApplicationDisplayName(QStringLiteral("KQM2710 Gaming Mouse"));
    // The installed desktop entry and icon go by the application id.
    QGuiApplication::setDesktopFileName(QStringLiteral(KQM_APP_ID));
    device::RealSleeper sleeper;
    TForm1 window(transport, sleeper);
    // SIGTERM, SIGINT, SIGHUP and the session's end close the window, after a running write.
    const CloseRequests closeRequests(window);
    if (!closeRequests.installed()) qWarning("close requests: no signal handlers; a signal ends the editor at once");
    // Looking up the icon theme and decoding the icons takes longer than a frame: the icon, seen in the
    // task bar and the window list, follows the window's first frame.
    QObject::connect(&window, &TForm1::firstFrameShown, &application, &setApplicationIcon);
    if (parsed.options.engineer) window.setEngineerAccess(true);
    if (parsed.options.language) window.languageButtonClicked(*parsed.options.language);
    QObject::connect(&instance, &SingleInstance::raiseRequested, &window, [&window] {
        window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        window.showNormal();
        window.raise();
        window.activateWindow();
    });
    window.show();
    return application.exec();
}

}  // namespace kqm::app
