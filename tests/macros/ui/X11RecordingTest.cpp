// The macro page recording the whole desktop on a private X server, through the real X11 source: XTEST
// moves the pointer and clicks as the user's mouse would, so the desktop source hears every press on its
// own connection, possibly before the window has handled the same pointer's events on Qt's.

#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>

#include "macros/PcMacroLibrary.h"
#include "macros/ui/MacroPage.h"
#include "support/FakeShell.h"

// Xlib's macros (None, Bool, KeyPress, ...) clash with Qt's names: after Qt.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

using namespace kqm;
using macros::EventList;

namespace {

constexpr int kWait = 10000;

// The user's mouse and keyboard: XTEST on a connection of its own.
class FakeDevices {
public:
    FakeDevices() : display_(XOpenDisplay(nullptr)) {
        int eventBase = 0, errorBase = 0, major = 0, minor = 0;
        ready_ = display_ != nullptr && XTestQueryExtension(display_, &eventBase, &errorBase, &major, &minor);
    }
    ~FakeDevices() {
        if (display_ != nullptr) XCloseDisplay(display_);
    }
    FakeDevices(const FakeDevices&) = delete;
    FakeDevices& operator=(const FakeDevices&) = delete;

    [[nodiscard]] bool ready() const { return ready_; }
    /// Moves the pointer to `at` and clicks the left button there, in one go, and waits until the server
    /// has sent all of it on.
    void clickAt(QPoint at) {
        XTestFakeMotionEvent(display_, DefaultScreen(display_), at.x(), at.y(), CurrentTime);
        XTestFakeButtonEvent(display_, 1, True, CurrentTime);
        XTestFakeButtonEvent(display_, 1, False, CurrentTime);
        XSync(display_, False);
    }
    void moveTo(QPoint at) {
        XTestFakeMotionEvent(display_, DefaultScreen(display_), at.x(), at.y(), CurrentTime);
        XSync(display_, False);
    }
    void tap(KeySym keysym, int times) {
        const KeyCode code = XKeysymToKeycode(display_, keysym);
        for (int i = 0; i < times; ++i) {
            XTestFakeKeyEvent(display_, code, True, CurrentTime);
            XTestFakeKeyEvent(display_, code, False, CurrentTime);
        }
        XSync(display_, False);
    }

private:
    Display* display_;
    bool ready_ = false;
};

}  // namespace

class X11RecordingTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<testing::FakeShell> shell_;
    std::unique_ptr<macros::PcMacroLibrary> library_;
    macros::ui::MacroPage* page_ = nullptr;

    QWidget* child(const char* name) const { return shell_->findChild<QWidget*>(QLatin1String(name)); }
    [[nodiscard]] QStringList shownLines() const {
        QStringList out;
        for (const std::string& line : page_->eventLines()) out << QString::fromStdString(line);
        return out;
    }
    /// The lines without their pauses ("0 N"): a busy server may stamp a press and its release apart.
    [[nodiscard]] QStringList shownEvents() const {
        QStringList out;
        for (const QString& line : shownLines()) {
            if (!line.startsWith(QLatin1String("0 "))) out << line;
        }
        return out;
    }
    /// Where the pointer must go to click `name`, on the screen.
    QPoint centreOf(const char* name) const {
        QWidget* widget = child(name);
        return widget->mapToGlobal(widget->rect().center());
    }
    /// A place on the screen outside the editor's window.
    [[nodiscard]] QPoint outsideTheWindow() const {
        const QRect frame = shell_->frameGeometry();
        return {frame.right() + 40, frame.bottom() + 40};
    }
    /// Macro 3 is chosen and recorded; the pointer leaves Record for the desktop.
    void startRecording(FakeDevices& devices) {
        auto* names = shell_->findChild<QListWidget*>(QStringLiteral("LB_PCMacroName"));
        const QPoint row = names->visualItemRect(names->item(2)).center();
        QTest::mousePress(names->viewport(), Qt::LeftButton, {}, row);
        QTest::mouseRelease(names->viewport(), Qt::LeftButton, {}, row);
        QCOMPARE(page_->selectedEntry(), 2);
        QVERIFY2(QApplication::widgetAt(centreOf("Btn_Start")) == child("Btn_Start"), "Record is not on top");
        devices.clickAt(centreOf("Btn_Start"));
        QTRY_VERIFY_WITH_TIMEOUT(page_->recording(), kWait);
        devices.moveTo(outsideTheWindow());
    }

private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs an X server (xcb platform)");
    }
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        shell_ = std::make_unique<testing::FakeShell>(3);
        library_ = std::make_unique<macros::PcMacroLibrary>(folder_->path().toStdString());
        QCOMPARE(library_->load().outcome, macros::LoadOutcome::Created);
        page_ = new macros::ui::MacroPage(*shell_, shell_->page(4), *library_);
        shell_->setPage(shell::ui::PageId::Macro);
        for (int n = 1; n <= 6; ++n) shell_->page(n)->setVisible(n == 4);  // the pointer reaches this page only
        shell_->move(0, 0);
        shell_->show();
        QVERIFY(QTest::qWaitForWindowExposed(shell_.get()));
    }
    void cleanup() {
        shell_.reset();
        library_.reset();
        folder_.reset();
    }

    void theClickOnStopIsNoPartOfTheMacro() {
        FakeDevices devices;
        QVERIFY(devices.ready());
        startRecording(devices);
        if (QTest::currentTestFailed()) return;
        // A click out on the desktop is recorded.
        devices.clickAt(outsideTheWindow());
        const QStringList click{QStringLiteral("10"), QStringLiteral("1 LeftKey CODE:00A1"),
                                QStringLiteral("2 LeftKey CODE:0021")};
        QTRY_COMPARE_WITH_TIMEOUT(shownEvents(), click, kWait);
        const QStringList recorded = shownLines();
        // The pointer jumps onto Stop and clicks at once: the desktop source reads the press before the
        // window has handled the pointer's arrival.
        devices.clickAt(centreOf("Btn_Start"));
        QTRY_VERIFY_WITH_TIMEOUT(!page_->recording(), kWait);
        QCOMPARE(shownLines(), recorded);
    }

    void aReadThatFillsTheMacroEndsTheRecording() {
        FakeDevices devices;
        QVERIFY(devices.ready());
        startRecording(devices);
        if (QTest::currentTestFailed()) return;
        // More keys than the macro holds, all waiting on the source's connection at once: the recording
        // ends inside one read, while the source is still reading.
        devices.tap(XK_a, 60);
        QTRY_VERIFY_WITH_TIMEOUT(!page_->recording(), kWait);
        const EventList& lines = page_->eventLines();
        QVERIFY(lines.size() > 40);
        QCOMPARE(lines.back(), std::string("2 A CODE:0204"));
        // The window goes on working with the source gone.
        QTest::qWait(50);
        devices.clickAt(centreOf("Btn_Start"));
        QTRY_VERIFY_WITH_TIMEOUT(page_->recording(), kWait);
    }
};

QTEST_MAIN(X11RecordingTest)
#include "X11RecordingTest.moc"
