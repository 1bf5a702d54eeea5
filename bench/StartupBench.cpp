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

/// One start of a program until its window is shown.
struct Start {
    double ms = -1;         ///< from starting the process until it said its window is shown; -1 when it did not
    double residentMb = 0;  ///< its resident memory then
};

Start timeChild(const QString& program, const QStringList& arguments) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    child.start(program, arguments);
    if (!child.waitForStarted(kTimeoutMs)) return {};
    while (!child.canReadLine()) {
        if (!child.waitForReadyRead(kTimeoutMs)) return {};
    }
    Start start;
    start.ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    const QList<QByteArray> words = child.readLine().trimmed().split(' ');  // "shown <kB>"
    if (words.size() == 2) start.residentMb = words[1].toDouble() / 1024;
    child.waitForFinished(kTimeoutMs);
    return start;
}

struct Spread {
    double median = 0;
    double least = 0;
    double most = 0;
};

Spread spreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.front(), values.back()};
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
    std::vector<Start> bare;
    std::vector<Start> editor;
    (void)timeChild(bareProgram, {});  // warms the file cache for both
    (void)timeChild(self, editorArguments);
    for (int run = 0; run < runs; ++run) {
        bare.push_back(timeChild(bareProgram, {}));
        editor.push_back(timeChild(self, editorArguments));
    }
    const auto shown = [](const Start& start) { return start.ms >= 0; };
    if (!std::all_of(bare.begin(), bare.end(), shown) || !std::all_of(editor.begin(), editor.end(), shown)) {
        std::fputs("a window was not shown: is there a display? (xvfb-run -a ...)\n", stderr);
        return 1;
    }
    const auto spread = [](const std::vector<Start>& starts, double Start::*value) {
        std::vector<double> values;
        for (const Start& start : starts) values.push_back(start.*value);
        return spreadOf(std::move(values));
    };
    // The ratio of each run's pair, the editor's time over the bare window's just before it.
    std::vector<double> ratios;
    for (int run = 0; run < runs; ++run) ratios.push_back(editor[run].ms / bare[run].ms);
    const Spread b = spread(bare, &Start::ms);
    const Spread e = spread(editor, &Start::ms);
    const Spread r = spreadOf(ratios);
    const Spread bareMemory = spread(bare, &Start::residentMb);
    const Spread editorMemory = spread(editor, &Start::residentMb);
    std::printf("%d runs, median (least - most)\n", runs);
    std::printf("bare Qt window  %8.1f ms (%.1f - %.1f)  %6.1f MB resident\n", b.median, b.least, b.most,
                bareMemory.median);
    std::printf("editor window   %8.1f ms (%.1f - %.1f)  %6.1f MB resident\n", e.median, e.least, e.most,
                editorMemory.median);
    std::printf("ratio           %8.2f    (pairs: %.2f, %.2f - %.2f)  %6.2f resident\n", e.median / b.median, r.median,
                r.least, r.most, editorMemory.median / bareMemory.median);
    return 0;
}
