/*
 * Implements PointerDevices over an Xlib display connection that it opens and owns. XInput 2
 * support is checked once, in the constructor; without it, the pointer list is empty, property
 * reads give nothing and writes are refused. Device properties are converted between X's FLOAT/32
 * and INTEGER/8 forms and DeviceProperty items. Each request that can fail runs inside an
 * ErrorTrap, which syncs with the server and turns the first X error code into the server's error
 * text in a ServerAnswer. openXInputPointerDevices opens the display, and makeX11PointerBackend
 * hands the result to the backend.
 */
#include "desktop/XInputPointerDevices.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "desktop/X11PointerBackend.h"

// Last: Xlib defines None, Bool and Status as macros.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

namespace kqm::desktop {

namespace {

/// Catches the X errors of the requests made while it lives (Xlib's handler is process-wide).
class ErrorTrap {
public:
    explicit ErrorTrap(Display* display) : display_(display) {
        // Syncing before the handler is swapped lets errors from earlier requests reach the
        // previous handler instead of being counted here.
        XSync(display_, False);
        caught_ = 0;
        previous_ = XSetErrorHandler(&ErrorTrap::handle);
    }
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;
    // Puts back whichever handler was installed before, so nested or later code gets its own
    // handler again.
    ~ErrorTrap() { XSetErrorHandler(previous_); }

    /// Waits for the server to handle every request; the error code of the first that failed, or 0.
    [[nodiscard]] int sync() {
        // The round trip makes the server answer every queued request, so its errors reach
        // handle() before caught_ is read.
        XSync(display_, False);
        return caught_;
    }

private:
    static int handle(Display*, XErrorEvent* event) {
        // Only the first error is kept. Returning here means the error is swallowed instead of
        // going to Xlib's default handler, which ends the program.
        if (caught_ == 0) caught_ = event->error_code;
        return 0;
    }

    Display* display_;
    XErrorHandler previous_;
    // Static because Xlib calls handle() as a plain function with no object; the one value is
    // shared by every trap in the process.
    static inline int caught_ = 0;
};

struct DisplayClose {
    // Closes the connection when the owning XInputPointerDevices is destroyed.
    void operator()(Display* d) const { XCloseDisplay(d); }
};

/// XInput 2 gives format-32 property items as 32-bit values (floats for the type FLOAT), not as longs.
static_assert(sizeof(float) == sizeof(std::int32_t));

class XInputPointerDevices final : public PointerDevices {
public:
    explicit XInputPointerDevices(Display* display) : display_(display) {
        int opcode = 0;
        int event = 0;
        int error = 0;
        // Version 2.0 is what is asked for; XIQueryVersion writes the server's version back into
        // these variables.
        int major = 2;
        int minor = 0;
        // Both the extension and a successful version query are needed; every other member checks
        // hasXi2_ before using XInput 2.
        hasXi2_ = XQueryExtension(display_.get(), "XInputExtension", &opcode, &event, &error) &&
                  XIQueryVersion(display_.get(), &major, &minor) == Success;
        // Passing False creates the FLOAT atom if it is missing, so float properties can always be
        // recognised and written.
        floatType_ = XInternAtom(display_.get(), "FLOAT", False);
    }

    [[nodiscard]] std::vector<PointerDevice> pointers() override {
        std::vector<PointerDevice> found;
        if (!hasXi2_) return found;
        int count = 0;
        XIDeviceInfo* info = XIQueryDevice(display_.get(), XIAllDevices, &count);
        for (int i = 0; i < count; ++i) {
            // Keeps only slave pointers, i.e. the physical devices, and skips masters and
            // keyboards. A device without a name gets "".
            if (info[i].use == XISlavePointer) found.push_back({info[i].deviceid, info[i].name ? info[i].name : ""});
        }
        if (info) XIFreeDeviceInfo(info);
        // Sorting by id gives callers a stable order, so "the first pointer" means the same device
        // on every call.
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
        return found;
    }

    [[nodiscard]] std::optional<DeviceProperty> property(int device, std::string_view name) override {
        if (!hasXi2_) return std::nullopt;
        // Passing True never creates an atom on a read; an unknown name means no device can have
        // the property.
        const Atom atom = XInternAtom(display_.get(), std::string(name).c_str(), True);
        if (atom == None) return std::nullopt;  // no client ever named it: no device has it
        Atom type = None;
        int format = 0;
        unsigned long items = 0;
        unsigned long left = 0;
        unsigned char* data = nullptr;
        ErrorTrap trap(display_.get());
        // Reads from offset 0, up to kMaxItems 32-bit units, without deleting anything;
        // AnyPropertyType lets the returned type and format decide the form.
        const Status status = XIGetProperty(display_.get(), device, atom, 0, kMaxItems, False, AnyPropertyType, &type,
                                            &format, &items, &left, &data);
        const bool failed = trap.sync() != 0 || status != Success;
        std::optional<DeviceProperty> value;
        // A type of None means the device lacks the property, so nothing is returned. A type other
        // than FLOAT/32 or INTEGER/8 gives a DeviceProperty of default kind with no items.
        if (!failed && type != None) {
            value = DeviceProperty{};
            if (type == floatType_ && format == 32) {
                value->kind = DeviceProperty::Kind::Float32;
                for (unsigned long i = 0; i < items; ++i) {
                    float f = 0;
                    // The 32-bit items are packed as 4 bytes each, as the static_assert requires;
                    // memcpy reads them without any alignment or aliasing trouble.
                    std::memcpy(&f, data + i * sizeof f, sizeof f);
                    value->items.push_back(f);
                }
            } else if (type == XA_INTEGER && format == 8) {
                value->kind = DeviceProperty::Kind::Int8;
                // The 8-bit items are taken as unsigned values from 0 to 255.
                for (unsigned long i = 0; i < items; ++i) value->items.push_back(data[i]);
            }
        }
        if (data) XFree(data);
        return value;
    }

    ServerAnswer setProperty(int device, std::string_view name, const DeviceProperty& value) override {
        if (!hasXi2_) return ServerAnswer::no("the X server has no XInput 2");
        // Unlike reading, writing creates the atom if it does not exist yet.
        const Atom atom = XInternAtom(display_.get(), std::string(name).c_str(), False);
        std::vector<unsigned char> bytes;
        Atom type = None;
        int format = 0;
        switch (value.kind) {
            case DeviceProperty::Kind::Float32:
                type = floatType_;
                format = 32;
                for (const double item : value.items) {
                    const auto f = static_cast<float>(item);
                    // Bytes are in host order, matching how property() unpacks them.
                    const auto* raw = reinterpret_cast<const unsigned char*>(&f);
                    bytes.insert(bytes.end(), raw, raw + sizeof f);
                }
                break;
            case DeviceProperty::Kind::Int8:
                type = XA_INTEGER;
                format = 8;
                // Each item is truncated to one byte: 1.0 becomes 1, and values outside 0..255
                // wrap.
                for (const double item : value.items) bytes.push_back(static_cast<unsigned char>(item));
                break;
            case DeviceProperty::Kind::Other: return ServerAnswer::no("a property of another form is not written");
        }
        ErrorTrap trap(display_.get());
        XIChangeProperty(display_.get(), device, atom, type, format, PropModeReplace, bytes.data(),
                         static_cast<int>(value.items.size()));
        return answer(trap.sync());
    }

    [[nodiscard]] PointerControl pointerControl() override {
        PointerControl control;
        // The server gives acceleration as a numerator/denominator fraction plus a threshold in
        // pixels.
        XGetPointerControl(display_.get(), &control.numerator, &control.denominator, &control.threshold);
        return control;
    }

    ServerAnswer setPointerControl(const PointerControl& control) override {
        ErrorTrap trap(display_.get());
        // The two True flags apply both the acceleration fraction and the threshold from
        // `control`.
        XChangePointerControl(display_.get(), True, True, control.numerator, control.denominator, control.threshold);
        return answer(trap.sync());
    }

private:
    /// The longest property read, in 32-bit units (libinput's are a few items).
    static constexpr long kMaxItems = 1024;

    [[nodiscard]] ServerAnswer answer(int error) const {
        if (error == 0) return ServerAnswer::yes();
        // The server's error text goes into a fixed buffer, so longer texts are cut to 127
        // characters.
        char text[128] = {};
        XGetErrorText(display_.get(), error, text, sizeof text);
        return ServerAnswer::no(text);
    }

    std::unique_ptr<Display, DisplayClose> display_;
    bool hasXi2_ = false;
    Atom floatType_ = None;
};

}  // namespace

OpenedPointerDevices openXInputPointerDevices(const std::string& displayName) {
    // An empty name passes nullptr, so Xlib falls back to $DISPLAY.
    Display* display = XOpenDisplay(displayName.empty() ? nullptr : displayName.c_str());
    if (!display) {
        const char* env = std::getenv("DISPLAY");
        // On failure, the name used in messages is the one asked for, else $DISPLAY, else "".
        return {nullptr, !displayName.empty() ? displayName : (env ? env : "")};
    }
    // On success, the name is the one Xlib reports for the display it actually opened.
    std::string name = DisplayString(display);
    return {std::make_unique<XInputPointerDevices>(display), std::move(name)};
}

// Opens the display and wraps the result; a display that fails to open yields null devices, and so
// a backend that answers NoDisplay.
std::unique_ptr<DesktopBackend> makeX11PointerBackend(const std::string& displayName) {
    auto opened = openXInputPointerDevices(displayName);
    return makeX11PointerBackend(std::move(opened.devices), std::move(opened.displayName));
}

}  // namespace kqm::desktop
