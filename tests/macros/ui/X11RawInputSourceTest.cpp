// Desktop-wide recording on a private X server: another client's window has the focus and the pointer,
// XTEST types and clicks as the user's devices would, and the source must hear all of it without taking
// anything from that window.

#include <QGuiApplication>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "macros/ui/DesktopInputSource.h"
#include "macros/ui/X11RawInputSource.h"

// Xlib's macros (None, Bool, KeyPress, ...) clash with Qt's names: after Qt.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

using kqm::macros::ui::InputSource;
using kqm::macros::ui::X11RawInputSource;

namespace {

enum class Kind : char { Key = 'k', Button = 'b' };

struct Transition {
    Kind kind;
    int code;  // virtual key or button bit
    bool down;
    quint64 time = 0;

    bool operator==(const Transition& other) const {
        return kind == other.kind && code == other.code && down == other.down;
    }
};

// A failed comparison shows both lists: "k 0x41 down, b 0x01 up, ...".
char* toString(const std::vector<Transition>& transitions) {
    QStringList items;
    for (const Transition& t : transitions) {
        items << QStringLiteral("%1 0x%2 %3")
                     .arg(QChar(static_cast<char>(t.kind)))
                     .arg(t.code, 2, 16, QChar('0'))
                     .arg(t.down ? "down" : "up");
    }
    return QTest::toString(items.join(QStringLiteral(", ")));
}

// Everything a source reports, in the order it came.
struct Recording {
    std::vector<Transition> transitions;

    explicit Recording(InputSource& source) {
        QObject::connect(&source, &InputSource::keyChanged, &source, [this](std::uint8_t vk, bool down, quint64 t) {
            transitions.push_back({Kind::Key, vk, down, t});
        });
        QObject::connect(&source, &InputSource::buttonChanged, &source, [this](std::uint8_t bit, bool down, quint64 t) {
            transitions.push_back({Kind::Button, bit, down, t});
        });
    }
    [[nodiscard]] bool endsWith(const Transition& last) const {
        return !transitions.empty() && transitions.back() == last;
    }
};

// Another X client: its own connection and window, which takes the focus and the pointer; it types and
// clicks through XTEST and keeps what its window receives.
class OtherClient {
public:
    OtherClient() : display_(XOpenDisplay(nullptr)) {
        if (display_ == nullptr) return;
        int eventBase = 0, errorBase = 0, major = 0, minor = 0;
        if (!XTestQueryExtension(display_, &eventBase, &errorBase, &major, &minor)) return;
        const int screen = DefaultScreen(display_);
        window_ = XCreateSimpleWindow(display_, RootWindow(display_, screen), 0, 0, 400, 300, 0,
                                      BlackPixel(display_, screen), WhitePixel(display_, screen));
        XSelectInput(display_, window_,
                     StructureNotifyMask | KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask);
        XMapWindow(display_, window_);
        XEvent event;
        do XWindowEvent(display_, window_, StructureNotifyMask, &event);
        while (event.type != MapNotify);
        XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
        XTestFakeMotionEvent(display_, screen, 200, 150, CurrentTime);
        XSync(display_, False);
        ready_ = true;
    }
    ~OtherClient() {
        if (display_ != nullptr) XCloseDisplay(display_);
    }
    OtherClient(const OtherClient&) = delete;
    OtherClient& operator=(const OtherClient&) = delete;

    [[nodiscard]] bool ready() const { return ready_; }

    [[nodiscard]] bool hasFocusAndPointer() const {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(display_, &focus, &revert);
        Window root = 0, child = 0;
        int rootX = 0, rootY = 0, x = 0, y = 0;
        unsigned mask = 0;
        XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &rootX, &rootY, &x, &y, &mask);
        return focus == window_ && child == window_;
    }

    void key(KeySym keysym, bool down) {
        const KeyCode code = XKeysymToKeycode(display_, keysym);
        QVERIFY2(code != 0, "a key of the US layout is missing");
        XTestFakeKeyEvent(display_, code, down ? True : False, CurrentTime);
        XFlush(display_);
    }
    void tap(KeySym keysym) {
        key(keysym, true);
        key(keysym, false);
    }
    void click(unsigned button) {
        XTestFakeButtonEvent(display_, button, True, CurrentTime);
        XTestFakeButtonEvent(display_, button, False, CurrentTime);
        XFlush(display_);
    }

    // The key and button events the window has received since the last call.
    std::vector<XEvent> takeWindowEvents() {
        XSync(display_, False);
        std::vector<XEvent> events;
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type == KeyPress || event.type == KeyRelease || event.type == ButtonPress ||
                event.type == ButtonRelease) {
                events.push_back(event);
            }
        }
        return events;
    }

private:
    Display* display_;
    Window window_ = 0;
    bool ready_ = false;
};

constexpr int kWait = 10000;

const Transition kEscapeUp{Kind::Key, 0x1B, false};

}  // namespace

class X11RawInputSourceTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs an X server (xcb platform)");
    }

    void hearsTheDesktopWhileAnotherWindowHasTheFocus() {
        OtherClient other;
        QVERIFY(other.ready());
        X11RawInputSource source;
        QVERIFY(source.desktopWide());
        Recording recording(source);
        QVERIFY(source.start());
        QVERIFY(other.hasFocusAndPointer());
        QCOMPARE(QGuiApplication::focusWindow(), nullptr);

        other.tap(XK_a);
        other.key(XK_Shift_L, true);
        other.tap(XK_1);
        other.key(XK_Shift_L, false);
        other.tap(XK_F5);
        other.click(1);
        other.click(3);
        other.click(2);
        other.click(8);
        other.click(9);
        other.click(4);  // a wheel step: no button of a macro
        other.tap(XK_Escape);

        const std::vector<Transition> expected{
            {Kind::Key, 0x41, true},    {Kind::Key, 0x41, false},
            {Kind::Key, 0x10, true},    {Kind::Key, 0x31, true},
            {Kind::Key, 0x31, false},   {Kind::Key, 0x10, false},
            {Kind::Key, 0x74, true},    {Kind::Key, 0x74, false},
            {Kind::Button, 0x01, true}, {Kind::Button, 0x01, false},
            {Kind::Button, 0x02, true}, {Kind::Button, 0x02, false},
            {Kind::Button, 0x04, true}, {Kind::Button, 0x04, false},
            {Kind::Button, 0x10, true}, {Kind::Button, 0x10, false},
            {Kind::Button, 0x08, true}, {Kind::Button, 0x08, false},
            {Kind::Key, 0x1B, true},    kEscapeUp,
        };
        QTRY_VERIFY_WITH_TIMEOUT(recording.endsWith(kEscapeUp), kWait);
        QCOMPARE(recording.transitions, expected);

        // The window with the focus got every press and release, wheel included, at the same server
        // times the source reported.
        const std::vector<XEvent> received = other.takeWindowEvents();
        std::vector<quint64> windowTimes;
        for (const XEvent& event : received) {
            const bool button = event.type == ButtonPress || event.type == ButtonRelease;
            if (button && event.xbutton.button == 4) continue;
            windowTimes.push_back(button ? event.xbutton.time : event.xkey.time);
        }
        QCOMPARE(received.size(), expected.size() + 2);
        std::vector<quint64> reportedTimes;
        for (const auto& t : recording.transitions) reportedTimes.push_back(t.time);
        QCOMPARE(reportedTimes, windowTimes);
        QVERIFY(std::is_sorted(reportedTimes.begin(), reportedTimes.end()));

        // After stop() nothing more comes; a second source, still listening, shows when the keys are through.
        source.stop();
        X11RawInputSource witness;
        Recording witnessed(witness);
        QVERIFY(witness.start());
        other.tap(XK_b);
        other.click(1);
        other.tap(XK_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(witnessed.endsWith(kEscapeUp), kWait);
        QCOMPARE(witnessed.transitions.size(), std::size_t{6});
        QCoreApplication::processEvents();
        QCOMPARE(recording.transitions.size(), expected.size());
    }

    void startsAgainAndOnlyOnce() {
        // A second recording starts the same source again; starting it twice listens once.
        OtherClient other;
        QVERIFY(other.ready());
        X11RawInputSource source;
        Recording recording(source);
        QVERIFY(source.start());
        source.stop();
        QVERIFY(source.start());
        QVERIFY(source.start());
        other.tap(XK_KP_End);  // the pad's 1 with Num Lock off
        other.tap(XK_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(recording.endsWith(kEscapeUp), kWait);
        const std::vector<Transition> expected{
            {Kind::Key, 0x61, true},
            {Kind::Key, 0x61, false},
            {Kind::Key, 0x1B, true},
            kEscapeUp,
        };
        QCOMPARE(recording.transitions, expected);
    }

    void stopsFromAReceiver() {
        // The recorder may end the recording on a report; what follows in the same read is dropped.
        OtherClient other;
        QVERIFY(other.ready());
        X11RawInputSource source;
        Recording recording(source);
        connect(&source, &InputSource::keyChanged, &source, [&source](std::uint8_t vk, bool down) {
            if (vk == 0x41 && down) source.stop();
        });
        X11RawInputSource witness;
        Recording witnessed(witness);
        QVERIFY(source.start());
        QVERIFY(witness.start());
        other.key(XK_a, true);
        other.key(XK_a, false);
        other.tap(XK_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(witnessed.endsWith(kEscapeUp), kWait);
        QCoreApplication::processEvents();
        const std::vector<Transition> expected{{Kind::Key, 0x41, true}};
        QCOMPARE(recording.transitions, expected);
    }

    void deletedFromAReceiver() {
        // A receiver that deletes the source inside a report (rather than later) ends the read too: the
        // source touches nothing of itself again, and what follows in the same read is dropped.
        OtherClient other;
        QVERIFY(other.ready());
        auto* source = new X11RawInputSource;
        const QPointer<X11RawInputSource> watched(source);
        int reports = 0;
        connect(source, &InputSource::keyChanged, source, [source, &reports] {
            ++reports;
            delete source;
        });
        X11RawInputSource witness;
        Recording witnessed(witness);
        QVERIFY(source->start());
        QVERIFY(witness.start());
        other.tap(XK_a);
        other.tap(XK_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(witnessed.endsWith(kEscapeUp), kWait);
        QCoreApplication::processEvents();
        QVERIFY(watched.isNull());
        QCOMPARE(reports, 1);
    }

    void desktopSourceOnThisDisplay() {
        const auto source = kqm::macros::ui::makeDesktopInputSource();
        QVERIFY(source != nullptr);
        QVERIFY(source->desktopWide());
        QVERIFY(source->start());
    }

    void noSourceWithoutAServer() {
        const QByteArray display = qgetenv("DISPLAY");
        qputenv("DISPLAY", ":999");
        X11RawInputSource source;
        Recording recording(source);
        const bool started = source.start();
        const auto desktop = kqm::macros::ui::makeDesktopInputSource();
        qputenv("DISPLAY", display);
        QVERIFY(!started);
        QVERIFY(desktop == nullptr);
        source.stop();
        QCoreApplication::processEvents();
        QVERIFY(recording.transitions.empty());
    }
};

QTEST_MAIN(X11RawInputSourceTest)
#include "X11RawInputSourceTest.moc"
