#pragma once
// An X server's pointers without a server: each device with its property list, as
// `xinput list-props` shows them for xf86-input-libinput's devices and for Xvfb's own, and the server's
// pointer control. A change is refused the way the libinput driver refuses it (BadMatch for another
// form or length, BadValue for a speed beyond -1..1 or a profile the device does not offer), and every
// change taken is recorded.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "desktop/PointerDevices.h"

namespace kqm::desktop::test {

struct FakeDevice {
    PointerDevice device;
    std::map<std::string, DeviceProperty, std::less<>> properties;
};

inline DeviceProperty floats(std::vector<double> items) { return {DeviceProperty::Kind::Float32, std::move(items)}; }
inline DeviceProperty bytes(std::vector<double> items) { return {DeviceProperty::Kind::Int8, std::move(items)}; }

/// A mouse under xf86-input-libinput: `profiles` are the flags adaptive, flat[, custom] in use (three
/// with the driver of Debian 12 and later, two before).
inline FakeDevice libinputMouse(int id, std::string name, double speed, const std::vector<double>& profiles) {
    std::vector<double> available(profiles.size(), 1.0);
    return {{id, std::move(name)},
            {{"Device Enabled", bytes({1})},
             {"Coordinate Transformation Matrix", floats({1, 0, 0, 0, 1, 0, 0, 0, 1})},
             {"libinput Natural Scrolling Enabled", bytes({0})},
             {"libinput Scroll Methods Available", bytes({0, 0, 1})},
             {"libinput Accel Speed", floats({speed})},
             {"libinput Accel Speed Default", floats({0})},
             {"libinput Accel Profiles Available", bytes(available)},
             {"libinput Accel Profile Enabled", bytes(profiles)},
             {"libinput Accel Profile Enabled Default", bytes(profiles)},
             {"libinput Left Handed Enabled", bytes({0})},
             {"libinput Middle Emulation Enabled", bytes({0})},
             {"Device Node", {DeviceProperty::Kind::Other, {}}}}};
}

/// A touchpad under xf86-input-libinput: a mouse's properties and tapping.
inline FakeDevice libinputTouchpad(int id, std::string name, double speed) {
    FakeDevice pad = libinputMouse(id, std::move(name), speed, {1, 0, 0});
    pad.properties.emplace("libinput Tapping Enabled", bytes({1}));
    return pad;
}

/// A pointer without libinput's properties: the server's XTEST pointer.
inline FakeDevice plainPointer(int id, std::string name) {
    return {{id, std::move(name)},
            {{"Device Enabled", bytes({1})},
             {"Coordinate Transformation Matrix", floats({1, 0, 0, 0, 1, 0, 0, 0, 1})},
             {"XTEST Device", bytes({1})}}};
}

struct PropertyWrite {
    int device;
    std::string name;
    DeviceProperty value;
};

class FakePointerDevices final : public PointerDevices {
public:
    explicit FakePointerDevices(std::vector<FakeDevice> devices) : devices_(std::move(devices)) {}

    [[nodiscard]] std::vector<PointerDevice> pointers() override {
        std::vector<PointerDevice> list;
        for (const auto& d : devices_) list.push_back(d.device);
        return list;
    }
    [[nodiscard]] std::optional<DeviceProperty> property(int device, std::string_view name) override {
        const auto* d = find(device);
        if (!d) return std::nullopt;
        const auto p = d->properties.find(name);
        if (p == d->properties.end()) return std::nullopt;
        return p->second;
    }
    ServerAnswer setProperty(int device, std::string_view name, const DeviceProperty& value) override {
        auto* d = find(device);
        if (!d) return ServerAnswer::no("BadDevice (invalid Device parameter)");
        if (refusing.count(device)) return ServerAnswer::no("BadAccess (attempt to access private resource denied)");
        const auto p = d->properties.find(name);
        if (p != d->properties.end()) {
            if (p->second.kind != value.kind || p->second.items.size() != value.items.size())
                return ServerAnswer::no("BadMatch (invalid parameter attributes)");
            if (!driverTakes(*d, name, value)) return ServerAnswer::no("BadValue (integer parameter out of range)");
        }
        d->properties[std::string(name)] = value;
        writes.push_back({device, std::string(name), value});
        return ServerAnswer::yes();
    }
    [[nodiscard]] PointerControl pointerControl() override { return control; }
    ServerAnswer setPointerControl(const PointerControl& c) override {
        control = c;
        ++controlWrites;
        return ServerAnswer::yes();
    }

    [[nodiscard]] FakeDevice& device(int id) { return *find(id); }

    PointerControl control{2, 1, 4};  ///< the X server's own default
    int controlWrites = 0;
    std::vector<PropertyWrite> writes;
    std::set<int> refusing;  ///< devices whose driver refuses every change

private:
    FakeDevice* find(int id) {
        for (auto& d : devices_) {
            if (d.device.id == id) return &d;
        }
        return nullptr;
    }

    static bool driverTakes(const FakeDevice& d, std::string_view name, const DeviceProperty& value) {
        if (name == "libinput Accel Speed") return value.items[0] >= -1.0 && value.items[0] <= 1.0;
        if (name == "libinput Accel Profile Enabled") {
            const auto& available = d.properties.at("libinput Accel Profiles Available").items;
            int set = 0;
            for (std::size_t i = 0; i < value.items.size(); ++i) {
                if (value.items[i] == 0) continue;
                ++set;
                if (i >= available.size() || available[i] == 0) return false;
            }
            return set == 1;
        }
        return true;
    }

    std::vector<FakeDevice> devices_;
};

}  // namespace kqm::desktop::test
