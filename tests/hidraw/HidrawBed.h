#pragma once
// A Linux hidraw test bed made with umockdev: sysfs and udev entries of USB HID devices, and /dev nodes
// whose ioctls are answered here, so that the shipped hidapi code finds, opens and talks to them without
// hardware or root. A node of the mouse's configuration interface is answered by a VirtualMouse (its
// protocol, memory and fault switches). The process must run under umockdev's preload library
// (umockdev-wrapper, or LD_PRELOAD=libumockdev-preload.so.0, as ctest runs it); child processes inherit
// the bed.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "device/VirtualMouse.h"

namespace kqm::testbed {

/// One hidraw node: one HID interface.
struct NodeSpec {
    std::vector<std::uint8_t> descriptor;
    /// Answers the feature reports of report id 4; without one every feature report fails the way it does
    /// on an interface that has no such report (the device stalls the request).
    std::shared_ptr<device::VirtualMouse> mouse;
    bool descriptorInSysfs = true;  ///< false: only the node's own ioctl gives the report descriptor
};

struct UsbDeviceSpec {
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    std::uint16_t release = 0;  ///< bcdDevice
    std::string manufacturer;
    std::string product;
    std::vector<NodeSpec> interfaces;  ///< interface i is the i-th node
};

class HidrawBed {
public:
    HidrawBed();
    ~HidrawBed();
    HidrawBed(const HidrawBed&) = delete;
    HidrawBed& operator=(const HidrawBed&) = delete;

    /// Whether this process sees the bed (runs under umockdev's preload library).
    [[nodiscard]] bool active() const;

    /// Adds a USB device with its HID interfaces; returns their nodes (/dev/hidrawN) in interface order.
    std::vector<std::string> addUsbDevice(const UsbDeviceSpec& device);
    /// A node under /dev that sysfs and udev do not know: only its ioctls tell what it is.
    std::string addBareNode(std::uint16_t vendorId, std::uint16_t productId, const std::string& name, NodeSpec node);
    /// A symbolic link under /dev to a node, as a udev rule makes one (`link` and `node` start with /dev/).
    void addLink(const std::string& link, const std::string& node);
    /// Pulls out the USB device that `node` belongs to: its sysfs entries and nodes go, and handles still
    /// open on its nodes fail with ENODEV.
    void unplug(const std::string& node);

    /// The ioctls a node has been asked so far.
    [[nodiscard]] int ioctlCount(const std::string& node) const;

private:
    struct Node;
    struct Device;
    std::string addNode(std::uint16_t vendorId, std::uint16_t productId, const std::string& name, NodeSpec spec,
                        const std::string& hidSysPath);

    struct Bed;
    std::unique_ptr<Bed> bed_;
    std::vector<std::unique_ptr<Node>> nodes_;
    std::vector<Device> devices_;
};

/// A report descriptor file of tests/device/data.
[[nodiscard]] std::vector<std::uint8_t> descriptorFile(const std::string& name);

}  // namespace kqm::testbed
