/*
 * Drives an X11 pointer's speed and acceleration through a PointerDevices source that the backend
 * owns. The constructor counts the non-touchpad pointers that carry libinput's speed and profile
 * properties, and those counts stay fixed for the backend's life. They decide two things: whether
 * libinput's properties or the server's pointer control is used, and which settings are available.
 * Each read and write lists the carriers again, because pointers come and go. Reads take the first
 * carrier; writes go to every carrier that does not hold the value yet and then read each one
 * back. Double-click time and wheel lines are never available here.
 */
#include "desktop/X11PointerBackend.h"

#include <algorithm>
#include <functional>

#include "desktop/DesktopUnits.h"

namespace kqm::desktop {

namespace {

/// A property of libinput's driver and the form it has.
struct LibinputProperty {
    std::string_view name;
    DeviceProperty::Kind kind;
};
// The kind is part of the match: a pointer whose property has this name but another form does not
// count as a carrier.
constexpr LibinputProperty kSpeedProperty{"libinput Accel Speed", DeviceProperty::Kind::Float32};
constexpr LibinputProperty kProfileProperty{"libinput Accel Profile Enabled", DeviceProperty::Kind::Int8};
/// Only touchpads have tapping: their speed and profile are the touchpad's settings, not the mouse's.
constexpr std::string_view kTouchpadProperty = "libinput Tapping Enabled";

/// A pointer and what it holds in one of libinput's properties.
struct Carrier {
    PointerDevice device;
    DeviceProperty value;
};

// Joins with ", " and no trailing separator: {"a", "b"} gives "a, b", and an empty list gives "".
std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const auto& part : parts) text += (text.empty() ? "" : ", ") + part;
    return text;
}

class X11PointerBackend final : public DesktopBackend {
public:
    X11PointerBackend(std::unique_ptr<PointerDevices> devices, std::string displayName)
        : devices_(std::move(devices)), name_(std::move(displayName)) {
        // With no devices, both counts stay 0 and the name list stays empty; availability() then
        // answers NoDisplay before the counts are ever consulted.
        if (!devices_) return;
        const auto speed = carriers(kSpeedProperty);
        const auto profile = carriers(kProfileProperty);
        speedCarriers_ = speed.size();
        profileCarriers_ = profile.size();
        // Gathers the names of pointers carrying either property, speed carriers first, then
        // profile carriers. A pointer that carries both is listed only once.
        for (const auto* found : {&speed, &profile}) {
            for (const auto& c : *found) {
                if (std::find(libinputNames_.begin(), libinputNames_.end(), c.device.name) == libinputNames_.end())
                    libinputNames_.push_back(c.device.name);
            }
        }
    }

    [[nodiscard]] DesktopKind kind() const override { return DesktopKind::X11; }

    [[nodiscard]] std::string location() const override {
        std::string text = "X display " + name_;
        if (!devices_) return text;
        // Names the path in use: the libinput pointers found at construction, or the pointer
        // control when no pointer carried either property then.
        if (usesLibinput()) return text + ", libinput's properties of the pointers " + joined(libinputNames_);
        return text + ", the X server's pointer control (no pointer has libinput's properties)";
    }

    // Speed exists only through libinput's property. Acceleration is always available through the
    // pointer control when libinput is not in use. When libinput is in use, each setting needs at
    // least one pointer that carried its own property at construction.
    [[nodiscard]] Availability availability(Setting setting) const override {
        if (!devices_) return Availability::no(Reason::NoDisplay);
        switch (setting) {
            case Setting::Speed:
                if (!usesLibinput()) return Availability::no(Reason::NoPointerSpeed);
                return speedCarriers_ > 0 ? Availability::yes() : Availability::no(Reason::KeyMissing);
            case Setting::Acceleration:
                if (!usesLibinput()) return Availability::yes();
                return profileCarriers_ > 0 ? Availability::yes() : Availability::no(Reason::KeyMissing);
            case Setting::DoubleClick: return Availability::no(Reason::NoDoubleClickTime);
            case Setting::WheelLines: return Availability::no(Reason::NoWheelLines);
            case Setting::OneScreen: return Availability::no(Reason::NoOneScreenScrolling);
        }
        // Reached only for a Setting value outside the listed cases.
        return Availability::no(Reason::KeyMissing);
    }

    [[nodiscard]] DesktopValues read() override {
        DesktopValues values;
        values.speed = readSpeed();
        values.acceleration = readAcceleration();
        // These two rows never read anything; they carry the reason that availability() gives for
        // them.
        values.doubleClick = Reading<int>::unavailable(availability(Setting::DoubleClick).reason);
        values.wheelLines = Reading<int>::unavailable(availability(Setting::WheelLines).reason);
        return values;
    }

    [[nodiscard]] DesktopWriteReport write(const DesktopChanges& changes) override {
        // Only the fields whose change is present are filled in; each of the others keeps its
        // default-constructed outcome.
        DesktopWriteReport report;
        if (changes.speed) report.speed = writeSpeed(*changes.speed);
        if (changes.acceleration) report.acceleration = writeAcceleration(*changes.acceleration);
        if (changes.doubleClick)
            report.doubleClick = WriteOutcome::unavailable(availability(Setting::DoubleClick).reason);
        if (changes.wheelLines) report.wheelLines = WriteOutcome::unavailable(availability(Setting::WheelLines).reason);
        return report;
    }

private:
    /// libinput's properties decide once any pointer has one of them; the pointer control is then
    /// left alone, as the libinput driver ignores it.
    [[nodiscard]] bool usesLibinput() const { return speedCarriers_ > 0 || profileCarriers_ > 0; }

    /// The pointers that hold `property` in the form libinput gives it, now (pointers come and go);
    /// touchpads are not mice.
    [[nodiscard]] std::vector<Carrier> carriers(const LibinputProperty& property) const {
        std::vector<Carrier> found;
        for (auto& device : devices_->pointers()) {
            // Any pointer that has the tapping property at all, whatever its value, is treated as
            // a touchpad and skipped.
            if (devices_->property(device.id, kTouchpadProperty)) continue;
            auto value = devices_->property(device.id, property.name);
            // At least one item is required because readers and writers use items.front().
            if (value && value->kind == property.kind && !value->items.empty())
                found.push_back({std::move(device), *value});
        }
        return found;
    }

    [[nodiscard]] Reading<int> readSpeed() const {
        if (const auto a = availability(Setting::Speed); !a.available) return Reading<int>::unavailable(a.reason);
        const auto found = carriers(kSpeedProperty);
        // The pointers counted at construction may be gone by now; the setting then reads as
        // absent, not as unavailable.
        if (found.empty()) return Reading<int>::absent();
        // Only the first item of the first carrier is used, in the order pointers() returns them;
        // a value that speedOfLibinput cannot map reads as absent.
        const auto speed = speedOfLibinput(found.front().value.items.front());
        return speed ? Reading<int>::of(*speed) : Reading<int>::absent();
    }

    [[nodiscard]] Reading<Acceleration> readAcceleration() const {
        if (const auto a = availability(Setting::Acceleration); !a.available)
            return Reading<Acceleration>::unavailable(a.reason);
        // Without libinput properties, acceleration is derived from the server's pointer control.
        if (!usesLibinput()) return Reading<Acceleration>::of(accelerationOfPointerControl(devices_->pointerControl()));
        const auto found = carriers(kProfileProperty);
        if (found.empty()) return Reading<Acceleration>::absent();
        const auto on = accelerationOnOfProfileFlags(found.front().value.items);
        // Flags from which accelerationOnOfProfileFlags derives no on/off value read as absent.
        return on ? Reading<Acceleration>::of(accelerationOfSwitch(*on)) : Reading<Acceleration>::absent();
    }

    WriteOutcome writeSpeed(int speed) {
        if (const auto a = availability(Setting::Speed); !a.available) return WriteOutcome::unavailable(a.reason);
        return writeEveryPointer(
            kSpeedProperty, [&](const DeviceProperty& p) { return speedOfLibinput(p.items.front()) == speed; },
            [&](const DeviceProperty&) {
                // Writes a single float item, whatever number of items the pointer held before.
                return DeviceProperty{DeviceProperty::Kind::Float32, {libinputSpeedOf(speed)}};
            });
    }

    WriteOutcome writeAcceleration(const Acceleration& wanted) {
        if (const auto a = availability(Setting::Acceleration); !a.available)
            return WriteOutcome::unavailable(a.reason);
        if (!usesLibinput()) return writePointerControl(wanted);
        const bool on = wanted.on();
        return writeEveryPointer(
            kProfileProperty, [&](const DeviceProperty& p) { return accelerationOnOfProfileFlags(p.items) == on; },
            [&](const DeviceProperty& p) {
                // The new flags have as many items as the pointer's current list, so a pointer
                // with three profile flags is given three back.
                return DeviceProperty{DeviceProperty::Kind::Int8, profileFlagsOf(on, p.items.size())};
            });
    }

    /// Writes a libinput property to every pointer that has it and does not hold the value yet, and
    /// reads each back. Applied when every pointer now holds it, Unchanged when all did before.
    WriteOutcome writeEveryPointer(const LibinputProperty& property,
                                   const std::function<bool(const DeviceProperty&)>& holds,
                                   const std::function<DeviceProperty(const DeviceProperty&)>& wantedFor) {
        const std::string name(property.name);
        const auto found = carriers(property);
        // Every carrier may have disappeared since construction; the write then fails rather than
        // reporting Unchanged.
        if (found.empty()) return WriteOutcome::failed(Reason::WriteFailed, "no pointer has \"" + name + "\" now");
        std::vector<std::string> refused;
        bool wrote = false;
        for (const auto& c : found) {
            // Pointers that already hold the value are not written, and they do not set `wrote`.
            if (holds(c.value)) continue;
            const auto answer = devices_->setProperty(c.device.id, property.name, wantedFor(c.value));
            // A refusal is recorded and the loop goes on, so the other pointers are still written.
            if (!answer.taken) {
                refused.push_back(c.device.name + ": " + answer.refusal);
                continue;
            }
            const auto now = devices_->property(c.device.id, property.name);
            // The value is read back, and the write counts only if the property is still there, in
            // the right form, and now holds the value.
            if (!now || now->kind != property.kind || now->items.empty() || !holds(*now)) {
                refused.push_back(c.device.name + " kept another value");
                continue;
            }
            wrote = true;
        }
        // A single refusal fails the whole write, even though other pointers may keep their new
        // values. With two mice where only "B" refuses, the detail reads "B: <refusal>".
        if (!refused.empty()) {
            return WriteOutcome::failed(Reason::WriteFailed, "\"" + name + "\" not taken by " + joined(refused));
        }
        // No refusals and nothing written means every carrier already held the value.
        return wrote ? WriteOutcome::applied() : WriteOutcome::unchanged();
    }

    WriteOutcome writePointerControl(const Acceleration& wanted) {
        const auto current = devices_->pointerControl();
        // The target is built from the wanted switch together with the current control.
        const auto target = pointerControlOf(wanted, current);
        // The controls are compared as acceleration values, so a target that would not change the
        // switch is never sent.
        if (accelerationOfPointerControl(current) == accelerationOfPointerControl(target))
            return WriteOutcome::unchanged();
        if (const auto answer = devices_->setPointerControl(target); !answer.taken)
            return WriteOutcome::failed(Reason::WriteFailed, "the X server refused it: " + answer.refusal);
        // The read-back compares the whole control with the target, not just the switch it
        // implies.
        if (devices_->pointerControl() != target)
            return WriteOutcome::failed(Reason::WriteFailed, "the X server kept another pointer control");
        return WriteOutcome::applied();
    }

    std::unique_ptr<PointerDevices> devices_;
    std::string name_;
    // Both counts are taken once, in the constructor; later changes to the pointers do not alter
    // availability or location().
    std::size_t speedCarriers_ = 0;
    std::size_t profileCarriers_ = 0;
    std::vector<std::string> libinputNames_;
};

}  // namespace

// A null `devices` gives a backend on which every setting is unavailable with NoDisplay.
std::unique_ptr<DesktopBackend> makeX11PointerBackend(std::unique_ptr<PointerDevices> devices,
                                                      std::string displayName) {
    return std::make_unique<X11PointerBackend>(std::move(devices), std::move(displayName));
}

}  // namespace kqm::desktop
