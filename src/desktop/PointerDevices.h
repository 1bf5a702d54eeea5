#pragma once
// What the X11 backend asks of the X server, behind a seam so that its rules run without a server: the
// devices that move the pointer with their properties (XInput 2, as `xinput list-props` and
// `xinput set-prop` see them), and the server's own pointer control (as `xset m` sets it).
// XInputPointerDevices is the real one; tests hand the backend devices with recorded property lists.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/DesktopUnits.h"

namespace kqm::desktop {

/// A device property as the server holds it, in the two forms the backend reads and writes: 32-bit
/// floats (type FLOAT) and 8-bit integers (type INTEGER). Any other form is read as Other, never written.
struct DeviceProperty {
    enum class Kind { Float32, Int8, Other };
    Kind kind = Kind::Other;
    std::vector<double> items;  ///< the floats, or the integers

    friend bool operator==(const DeviceProperty&, const DeviceProperty&) = default;
};

/// An input device that moves the pointer (an XInput 2 slave pointer).
struct PointerDevice {
    int id = 0;
    std::string name;
};

/// Whether the server took a request, and its words when it did not.
struct [[nodiscard]] ServerAnswer {
    bool taken = false;
    std::string refusal;  ///< the X error's text when not taken

    [[nodiscard]] static ServerAnswer yes() { return {true, {}}; }
    [[nodiscard]] static ServerAnswer no(std::string why) { return {false, std::move(why)}; }
};

class PointerDevices {
public:
    virtual ~PointerDevices() = default;

    /// The pointers in the server's order (by device id).
    [[nodiscard]] virtual std::vector<PointerDevice> pointers() = 0;
    /// A device's property; nothing when the device does not have it (or is gone).
    [[nodiscard]] virtual std::optional<DeviceProperty> property(int device, std::string_view name) = 0;
    /// Replaces a property's items; the property keeps its kind (the value's kind must be it).
    virtual ServerAnswer setProperty(int device, std::string_view name, const DeviceProperty& value) = 0;

    [[nodiscard]] virtual PointerControl pointerControl() = 0;
    /// Sets the pointer control: numerator, denominator and threshold.
    virtual ServerAnswer setPointerControl(const PointerControl& control) = 0;
};

}  // namespace kqm::desktop
