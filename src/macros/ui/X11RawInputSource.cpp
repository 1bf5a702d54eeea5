#include "macros/ui/X11RawInputSource.h"

#include <QPointer>
#include <QSocketNotifier>

#include "keys/X11KeySyms.h"

// Xlib's headers define macros (None, Bool, KeyPress, ...) that clash with Qt's names: they come last.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

namespace kqm::macros::ui {
namespace {

// The macro events' own bits of the mouse buttons, by X11 button number. The wheel (4..7) and buttons
// past 9 have no bit.
std::uint8_t buttonBitOf(int x11Button) {
    switch (x11Button) {
        case 1: return 0x01;  // left
        case 2: return 0x04;  // middle
        case 3: return 0x02;  // right
        case 8: return 0x10;  // backward (X button 1)
        case 9: return 0x08;  // forward (X button 2)
        default: return 0x00;
    }
}

}  // namespace

struct X11RawInputSource::Connection {
    Display* display = nullptr;
    int xiOpcode = 0;
    std::unique_ptr<QSocketNotifier> notifier;

    ~Connection() {
        // stop() may come from a receiver of a report, inside the notifier's own signal: the notifier goes
        // later, the socket now.
        if (notifier) {
            notifier->setEnabled(false);
            notifier.release()->deleteLater();
        }
        if (display != nullptr) XCloseDisplay(display);
    }
};

X11RawInputSource::X11RawInputSource(QObject* parent) : InputSource(parent) {}

X11RawInputSource::~X11RawInputSource() = default;

bool X11RawInputSource::start() {
    if (connection_) return true;
    auto connection = std::make_unique<Connection>();
    connection->display = XOpenDisplay(nullptr);
    if (connection->display == nullptr) return false;
    Display* display = connection->display;

    int firstEvent = 0;
    int firstError = 0;
    if (!XQueryExtension(display, "XInputExtension", &connection->xiOpcode, &firstEvent, &firstError)) {
        return false;
    }
    // Ask for 2.2; the server answers with what it has. Raw events exist since 2.0; from 2.1 on they
    // reach the root window's clients while another client holds a grab, too.
    int major = 2;
    int minor = 2;
    if (XIQueryVersion(display, &major, &minor) != Success || major < 2) return false;

    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawKeyPress);
    XISetMask(bits, XI_RawKeyRelease);
    XISetMask(bits, XI_RawButtonPress);
    XISetMask(bits, XI_RawButtonRelease);
    XIEventMask mask{XIAllMasterDevices, static_cast<int>(sizeof bits), bits};
    XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
    // The selection is in place once the server has answered; events already read on the way wait in
    // Xlib's queue, which the first readEvents() below empties.
    XSync(display, False);

    connection->notifier = std::make_unique<QSocketNotifier>(ConnectionNumber(display), QSocketNotifier::Read);
    connect(connection->notifier.get(), &QSocketNotifier::activated, this, &X11RawInputSource::readEvents);
    connection_ = std::move(connection);
    readEvents();
    return true;
}

void X11RawInputSource::stop() { connection_.reset(); }

void X11RawInputSource::readEvents() {
    // Whatever the socket holds is read by XPending; reports go out only while the connection lives, so a
    // receiver that stops the source ends the loop. A receiver that deletes the source (instead of
    // deleteLater()) ends it too, before anything of the source is touched again.
    const QPointer<X11RawInputSource> alive(this);
    while (alive && connection_ && XPending(connection_->display) > 0) {
        Display* display = connection_->display;
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MappingNotify) {
            XRefreshKeyboardMapping(&event.xmapping);  // a new layout: the key symbols below follow it
            continue;
        }
        XGenericEventCookie* cookie = &event.xcookie;
        if (cookie->type != GenericEvent || cookie->extension != connection_->xiOpcode) continue;
        if (!XGetEventData(display, cookie)) continue;
        const auto* raw = static_cast<const XIRawEvent*>(cookie->data);
        const int type = cookie->evtype;
        const int detail = raw->detail;
        const auto time = static_cast<quint64>(raw->time);
        XFreeEventData(display, cookie);

        switch (type) {
            case XI_RawKeyPress:
            case XI_RawKeyRelease: {
                const auto keysym = XkbKeycodeToKeysym(display, static_cast<KeyCode>(detail), 0, 0);
                const std::uint8_t vk = keys::virtualKeyOfKeySym(static_cast<std::uint32_t>(keysym));
                if (vk != 0x00) emit keyChanged(vk, type == XI_RawKeyPress, time);
                break;
            }
            case XI_RawButtonPress:
            case XI_RawButtonRelease: {
                const std::uint8_t bit = buttonBitOf(detail);
                if (bit != 0x00) emit buttonChanged(bit, type == XI_RawButtonPress, time);
                break;
            }
            default: break;
        }
    }
}

}  // namespace kqm::macros::ui
