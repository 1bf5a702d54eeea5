// How long the editor takes to show its window, beside a bare Qt window, in one run. Each is started as
// a process of its own (kqm_startup_bare beside this program, and this program with --editor), a
// few times in turn, and the time from the start of the process until its window has drawn its first
// frame is measured: loading the libraries, starting Qt and building the window all count. Run it on a
// display, with the number of runs if not 9:
//   KQM2710_DESKTOP=none xvfb-run -a build/bench/kqm_startup_bench [RUNS]

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "FirstFrameProbe.h"
#include "app/EditorMain.h"
#include "device/VirtualTransport.h"

namespace {

constexpr int kDefaultRuns = 9;
constexpr int kTimeoutMs = 30000;

/// The editor's child: the editor program's own start (see src/app/main.cpp) with no mouse plugged in. It
/// says so on standard output once its window's first frame is drawn, and ends. What the window makes after
/// that frame (the engineer page, the menus) is not waited for: the person already sees the window.
int runEditor(char** argv) {
    const kqm::app::EarlyStart early;
    int argc = 1;  // the editor's own command line is empty
    QApplication app(argc, argv);
    kqm::device::VirtualTransport transport;
    FirstFrameProbe probe;
    return kqm::app::runEditor(app, transport, QStringLiteral("kqm_startup_bench"));
}

/// Milliseconds from starting `program` until it says its window is shown; -1 when it did not.
double timeChild(const QString& program, const QStringList& arguments) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    child.start(program, arguments);
    if (!child.waitForStarted(kTimeoutMs)) return -1;
    while (!child.canReadLine()) {
        if (!child.waitForReadyRead(kTimeoutMs)) return -1;
    }
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    child.waitForFinished(kTimeoutMs);
    return ms;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--editor") == 0) return runEditor(argv);
    QCoreApplication app(argc, argv);
    // An optional count of runs: more of them steady the medians on a busy machine.
    const int runs = argc == 2 ? std::max(1, QByteArray(argv[1]).toInt()) : kDefaultRuns;
    const QString self = QCoreApplication::applicationFilePath();
    const QString bareProgram = QCoreApplication::applicationDirPath() + QStringLiteral("/kqm_startup_bare");
    const QStringList editorArguments{QStringLiteral("--editor")};
    std::vector<double> bare;
    std::vector<double> editor;
    (void)timeChild(bareProgram, {});  // warms the file cache for both
    (void)timeChild(self, editorArguments);
    for (int run = 0; run < runs; ++run) {
        bare.push_back(timeChild(bareProgram, {}));
        editor.push_back(timeChild(self, editorArguments));
    }
    if (std::find(bare.begin(), bare.end(), -1.0) != bare.end() ||
        std::find(editor.begin(), editor.end(), -1.0) != editor.end()) {
        std::fputs("a window was not shown: is there a display? (xvfb-run -a ...)\n", stderr);
        return 1;
    }
    const double b = median(bare);
    const double e = median(editor);
    std::printf("bare Qt window  %8.1f ms\neditor window   %8.1f ms\nratio           %8.2f\n", b, e, e / b);
    return 0;
}
