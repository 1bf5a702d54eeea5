#include "desktop/X11PointerBackend.h"

#include <X11/Xlib.h>

#include <cstdlib>

#include "desktop/DesktopUnits.h"

namespace kqm::desktop {

namespace {

/// Catches the X errors of the requests made while it lives (Xlib's handler is process-wide).
class ErrorTrap {
public:
    explicit ErrorTrap(Display* display) : display_(display) {
        XSync(display_, False);
        caught_ = 0;
        previous_ = XSetErrorHandler(&ErrorTrap::handle);
    }
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;
    ~ErrorTrap() { XSetErrorHandler(previous_); }

    /// Waits for the server to handle every request; the error code of the first that failed, or 0.
    [[nodiscard]] int sync() {
        XSync(display_, False);
        return caught_;
    }

private:
    static int handle(Display*, XErrorEvent* event) {
        if (caught_ == 0) caught_ = event->error_code;
        return 0;
    }

    Display* display_;
    XErrorHandler previous_;
    static inline int caught_ = 0;
};

struct DisplayClose {
    void operator()(Display* d) const { XCloseDisplay(d); }
};

class X11PointerBackend final : public DesktopBackend {
public:
    explicit X11PointerBackend(const std::string& displayName)
        : display_(XOpenDisplay(displayName.empty() ? nullptr : displayName.c_str())) {
        if (display_) {
            name_ = DisplayString(display_.get());
        } else {
            const char* env = std::getenv("DISPLAY");
            name_ = !displayName.empty() ? displayName : (env ? env : "");
        }
    }

    [[nodiscard]] DesktopKind kind() const override { return DesktopKind::X11; }
    [[nodiscard]] std::string location() const override { return "X display " + name_; }

    [[nodiscard]] Availability availability(Setting setting) const override {
        if (!display_) return Availability::no(Reason::NoDisplay);
        switch (setting) {
            case Setting::Acceleration: return Availability::yes();
            case Setting::Speed: return Availability::no(Reason::NoPointerSpeed);
            case Setting::DoubleClick: return Availability::no(Reason::NoDoubleClickTime);
            case Setting::WheelLines: return Availability::no(Reason::NoWheelLines);
            case Setting::OneScreen: return Availability::no(Reason::NoOneScreenScrolling);
        }
        return Availability::no(Reason::KeyMissing);
    }

    [[nodiscard]] DesktopValues read() override {
        DesktopValues values;
        values.speed = Reading<int>::unavailable(availability(Setting::Speed).reason);
        values.doubleClick = Reading<int>::unavailable(availability(Setting::DoubleClick).reason);
        values.wheelLines = Reading<int>::unavailable(availability(Setting::WheelLines).reason);
        if (!display_) {
            values.acceleration = Reading<Acceleration>::unavailable(Reason::NoDisplay);
        } else {
            values.acceleration = Reading<Acceleration>::of(accelerationOfPointerControl(pointerControl()));
        }
        return values;
    }

    [[nodiscard]] DesktopWriteReport write(const DesktopChanges& changes) override {
        DesktopWriteReport report;
        if (changes.speed) report.speed = WriteOutcome::unavailable(availability(Setting::Speed).reason);
        if (changes.doubleClick)
            report.doubleClick = WriteOutcome::unavailable(availability(Setting::DoubleClick).reason);
        if (changes.wheelLines) report.wheelLines = WriteOutcome::unavailable(availability(Setting::WheelLines).reason);
        if (changes.acceleration) report.acceleration = writeAcceleration(*changes.acceleration);
        return report;
    }

private:
    [[nodiscard]] PointerControl pointerControl() const {
        PointerControl control;
        XGetPointerControl(display_.get(), &control.numerator, &control.denominator, &control.threshold);
        return control;
    }

    WriteOutcome writeAcceleration(const Acceleration& wanted) {
        if (!display_) return WriteOutcome::unavailable(Reason::NoDisplay);
        const auto current = pointerControl();
        if (accelerationOfPointerControl(current) == accelerationOfPointerControl(pointerControlOf(wanted, current)))
            return WriteOutcome::unchanged();
        const auto target = pointerControlOf(wanted, current);
        ErrorTrap trap(display_.get());
        XChangePointerControl(display_.get(), True, wanted.on() ? True : False, target.numerator, target.denominator,
                              target.threshold);
        if (const int error = trap.sync(); error != 0) {
            char text[128] = {};
            XGetErrorText(display_.get(), error, text, sizeof text);
            return WriteOutcome::failed(Reason::WriteFailed, std::string("the X server refused it: ") + text);
        }
        if (pointerControl() != target)
            return WriteOutcome::failed(Reason::WriteFailed, "the X server kept another pointer control");
        return WriteOutcome::applied();
    }

    std::unique_ptr<Display, DisplayClose> display_;
    std::string name_;
};

}  // namespace

std::unique_ptr<DesktopBackend> makeX11PointerBackend(const std::string& displayName) {
    return std::make_unique<X11PointerBackend>(displayName);
}

}  // namespace kqm::desktop
