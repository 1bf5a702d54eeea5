// The editor's window as a Wayland compositor shows it. A headless Weston on a green desktop shows the
// demo editor, and tools/wayland-shot.sh takes the compositor's picture of the screen. The window is
// drawn with alpha there: its rounded corners (maroon in the background picture) must let the desktop
// through, while the skin fills the rest of the window's rectangle.

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLibraryInfo>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <utility>

#include "skin/ui/WindowShape.h"

namespace {

/// ctest's code for a test that could not run here.
constexpr int kSkipped = 77;

/// What tools/wayland-shot.sh gave back.
struct Shot {
    int exitCode = -1;
    QString errors;
    QImage screen;
    QRgb desktop = 0;
    QList<QRect> windows;  ///< the editor's windows, topmost first
};

QRgb colourOf(QRgb pixel) { return pixel & 0xFFFFFF; }

QString hex(QRgb colour) { return QStringLiteral("#%1").arg(colourOf(colour), 6, 16, QLatin1Char('0')); }

bool waylandPluginInstalled() {
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
    return !platforms.entryList({QStringLiteral("libqwayland-generic*")}, QDir::Files).isEmpty();
}

Shot takeShot(const QString& folder) {
    Shot shot;
    const QString png = folder + QStringLiteral("/screen.png");
    QProcess script;
    script.start(QStringLiteral("sh"), {QStringLiteral(KQM_WAYLAND_SHOT), png, QStringLiteral(KQM_EDITOR_DEMO)});
    // A guard against a hung compositor only; the script gives up on its own well before.
    if (!script.waitForFinished(100'000)) {
        script.kill();
        script.waitForFinished();
        shot.errors = QStringLiteral("tools/wayland-shot.sh did not finish");
        return shot;
    }
    shot.exitCode = script.exitStatus() == QProcess::NormalExit ? script.exitCode() : -1;
    shot.errors = QString::fromLocal8Bit(script.readAllStandardError());
    for (const QByteArray& line : script.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() == 2 && words[0] == "desktop") shot.desktop = colourOf(words[1].toUInt(nullptr, 0));
        if (words.size() == 5 && words[0] == "window") {
            shot.windows.append(QRect(words[1].toInt(), words[2].toInt(), words[3].toInt(), words[4].toInt()));
        }
    }
    shot.screen.load(png);
    return shot;
}

}  // namespace

class WaylandWindowTest : public QObject {
    Q_OBJECT

public:
    explicit WaylandWindowTest(Shot shot) : shot_(std::move(shot)) {}

private:
    Shot shot_;
    QImage background_;
    QRect window_;

    [[nodiscard]] QRgb onScreen(QPoint inWindow) const {
        return colourOf(shot_.screen.pixel(window_.topLeft() + inWindow));
    }

private slots:
    void initTestCase() {
        QVERIFY2(shot_.exitCode == 0, qPrintable(shot_.errors));
        QVERIFY(!shot_.screen.isNull());
        QCOMPARE(shot_.windows.size(), 1);
        window_ = shot_.windows.first();
        QVERIFY(shot_.screen.rect().contains(window_));
        QVERIFY(background_.load(QStringLiteral(KQM_SKIN_DIR "/L1_BackGround.png")));
        // The picture's corner carries the colour the window leaves see-through.
        QCOMPARE(colourOf(background_.pixel(0, 0)), kqm::skin::kSeeThroughColour);
        QVERIFY(shot_.desktop != kqm::skin::kSeeThroughColour);
    }

    void windowHasTheSkinsSize() { QCOMPARE(window_.size(), background_.size()); }

    void cornersShowTheDesktop() {
        const QRect inWindow(QPoint(0, 0), window_.size());
        for (const QPoint corner :
             {inWindow.topLeft(), inWindow.topRight(), inWindow.bottomLeft(), inWindow.bottomRight()}) {
            const QRgb seen = onScreen(corner);
            QVERIFY2(seen != kqm::skin::kSeeThroughColour,
                     qPrintable(QStringLiteral("maroon at corner %1,%2").arg(corner.x()).arg(corner.y())));
            QCOMPARE(hex(seen), hex(shot_.desktop));
        }
        // Not only the corner pixels: the whole rounding of each corner is cut out.
        int keyPixels = 0;
        int notSeeThrough = 0;
        for (int y = 0; y < background_.height(); ++y) {
            for (int x = 0; x < background_.width(); ++x) {
                if (colourOf(background_.pixel(x, y)) != kqm::skin::kSeeThroughColour) continue;
                ++keyPixels;
                if (onScreen({x, y}) != shot_.desktop) ++notSeeThrough;
            }
        }
        QVERIFY(keyPixels > 0);
        QCOMPARE(notSeeThrough, 0);
    }

    void skinFillsTheWindow() {
        const QPoint middle(window_.width() / 2, window_.height() / 2);
        QCOMPARE(hex(onScreen(middle)), hex(background_.pixel(middle)));
        // The frame around the rounded corners: the middle of each edge.
        for (const QPoint edge : {QPoint(middle.x(), 0), QPoint(middle.x(), window_.height() - 1),
                                  QPoint(0, middle.y()), QPoint(window_.width() - 1, middle.y())}) {
            QCOMPARE(hex(onScreen(edge)), hex(background_.pixel(edge)));
        }
    }
};

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (!waylandPluginInstalled()) {
        std::fputs("skipped: Qt's Wayland platform plugin is not installed (qt6-wayland)\n", stderr);
        return kSkipped;
    }
    QTemporaryDir folder;
    if (!folder.isValid()) return 1;
    Shot shot = takeShot(folder.path());
    if (shot.exitCode == kSkipped) {
        std::fprintf(stderr, "skipped: %s", qPrintable(shot.errors));
        return kSkipped;
    }
    WaylandWindowTest test(std::move(shot));
    return QTest::qExec(&test, argc, argv);
}

#include "WaylandWindowTest.moc"
