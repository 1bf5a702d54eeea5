/*
 * Builds fake hidraw devices on a umockdev testbed. Each added USB device becomes a chain of sysfs
 * entries: the usb device, then per interface a usb interface, a hid device and a hidraw class
 * device. It also gets an empty file under the bed's /dev, and each such file has an ioctl handler
 * bound to its Node. Ioctls arrive on umockdev's worker thread, where Node::answer locks the node,
 * counts the call and lets perform reply from the node's descriptor, ids, name and optional
 * VirtualMouse. The test thread shares each Node through its mutex: unplug marks it gone and
 * removes its files, and ioctlCount reads its counter.
 */
#include "hidraw/HidrawBed.h"

#include <linux/hidraw.h>
#include <sys/ioctl.h>
#include <umockdev.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <span>
#include <stdexcept>

namespace kqm::testbed {

namespace fs = std::filesystem;

namespace {

// Report id that configuration feature reports carry in their first byte; perform sends every
// other id down the stall path.
constexpr std::uint8_t kConfigReportId = 0x04;
// Given as MAJOR to every hidraw class device; each node's MINOR is its running number.
constexpr unsigned kHidrawMajor = 240;
// Bus type written into every HIDIOCGRAWINFO answer.
constexpr std::uint32_t kBusUsb = 3;

// Uppercase hex, zero-padded to `digits`: hex(5, 4) gives "0005" and hex(1, 2) gives "01"; the
// sysfs attributes and HID names below are built from it.
std::string hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

/// Frees a string umockdev hands over.
std::string taken(gchar* text) {
    // A null string becomes empty, so callers can use the result without a check.
    std::string out = text != nullptr ? text : "";
    g_free(text);
    return out;
}

}  // namespace

// State of the whole bed: the umockdev testbed, its root directory, whether the preload is in
// effect, and three counters that name new entries (USB ports, HID instance numbers, hidrawN).
struct HidrawBed::Bed {
    UMockdevTestbed* testbed = nullptr;
    std::string root;
    bool active = false;
    int usbDevices = 0;
    int hidDevices = 0;
    int nodes = 0;
};

struct HidrawBed::Node {
    std::string path;
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    std::string name;
    NodeSpec spec;
    // Owned reference, released in the bed's destructor after the testbed.
    UMockdevIoctlBase* handler = nullptr;
    mutable std::mutex mutex;  // the bed's worker thread answers; the test thread looks and unplugs
    // Set by unplug; from then on every ioctl fails with ENODEV, even on handles opened before.
    bool gone = false;
    // Incremented once per ioctl and read by ioctlCount.
    int ioctls = 0;

    /// Answers one ioctl of a client of this node; runs on the bed's worker thread.
    static gboolean answer(UMockdevIoctlBase* /*handler*/, UMockdevIoctlClient* client, gpointer self) {
        // `self` is the Node pointer that addNode passed to g_signal_connect.
        auto& node = *static_cast<Node*>(self);
        const std::lock_guard lock(node.mutex);
        ++node.ioctls;
        int error = 0;
        const long result = node.perform(client, error);
        // Hands the result and the errno back to the waiting client; returning TRUE tells umockdev
        // this handler dealt with the ioctl.
        umockdev_ioctl_client_complete(client, result, error);
        return TRUE;
    }

    /// The argument buffer of the ioctl in this process, synced back to the client when completed.
    static std::span<std::uint8_t> argument(UMockdevIoctlClient* client, std::size_t size) {
        // Maps `size` bytes at the client's argument pointer. A null result becomes an empty span,
        // which callers turn into EFAULT; the name request instead copies nothing and returns 0.
        UMockdevIoctlData* data = umockdev_ioctl_data_resolve(umockdev_ioctl_client_get_arg(client), 0, size, nullptr);
        if (data == nullptr) return {};
        return {data->data, static_cast<std::size_t>(data->data_len)};
    }

    /// The kernel's answers: the result, or -1 with `error` set.
    long perform(UMockdevIoctlClient* client, int& error) {
        const auto request = umockdev_ioctl_client_get_request(client);
        // Checked first, so a gone node and a mouse whose own unplug switch has fired refuse every
        // request alike.
        const bool unplugged = gone || (spec.mouse && spec.mouse->unplugged());
        if (unplugged) return fail(error, ENODEV);
        // Buffer length encoded in the request; the variable-length requests in the switch carry
        // their size only this way.
        const auto size = static_cast<std::size_t>(_IOC_SIZE(request));
        // Fixed-size requests are matched by their full code before the switch by number.
        if (request == HIDIOCGRDESCSIZE) {
            const auto arg = argument(client, sizeof(int));
            if (arg.size() < sizeof(int)) return fail(error, EFAULT);
            const int length = static_cast<int>(spec.descriptor.size());
            std::memcpy(arg.data(), &length, sizeof length);
            return 0;
        }
        if (request == HIDIOCGRDESC) {
            const auto arg = argument(client, sizeof(hidraw_report_descriptor));
            if (arg.size() < sizeof(hidraw_report_descriptor)) return fail(error, EFAULT);
            // The leading field of hidraw_report_descriptor is its size: how many descriptor bytes
            // the caller wants.
            std::uint32_t asked = 0;
            std::memcpy(&asked, arg.data(), sizeof asked);
            // Sizes above HID_MAX_DESCRIPTOR_SIZE - 1 are refused. Otherwise min(asked, descriptor
            // length) bytes go into the value field, and the size field stays as the caller set
            // it.
            if (asked > HID_MAX_DESCRIPTOR_SIZE - 1) return fail(error, EINVAL);
            const auto length = std::min<std::size_t>(asked, spec.descriptor.size());
            std::copy_n(spec.descriptor.begin(), length, arg.begin() + offsetof(hidraw_report_descriptor, value));
            return 0;
        }
        if (request == HIDIOCGRAWINFO) {
            const auto arg = argument(client, sizeof(hidraw_devinfo));
            if (arg.size() < sizeof(hidraw_devinfo)) return fail(error, EFAULT);
            hidraw_devinfo info{};
            info.bustype = kBusUsb;
            // The struct's id fields are signed; the cast keeps the 16-bit pattern, so the caller
            // reads back the same bits.
            info.vendor = static_cast<__s16>(vendorId);
            info.product = static_cast<__s16>(productId);
            std::memcpy(arg.data(), &info, sizeof info);
            return 0;
        }
        // Requests of another type, or with no buffer, get ENOTTY. The rest are told apart by
        // number alone, whatever length or direction bits they carry.
        if (_IOC_TYPE(request) != 'H' || size == 0) return fail(error, ENOTTY);
        switch (_IOC_NR(request)) {
            case _IOC_NR(HIDIOCGRAWNAME(0)): {
                const auto arg = argument(client, size);
                // Copies the name with its terminator, cut to the buffer. "KQM KQM2710 Gaming
                // Mouse" (24 characters) into a 256-byte buffer returns 25; a buffer shorter than
                // 25 gets no terminator.
                const auto length = std::min(name.size() + 1, arg.size());
                std::copy_n(name.c_str(), length, arg.begin());
                return static_cast<long>(length);
            }
            case _IOC_NR(HIDIOCSFEATURE(0)): {
                const auto arg = argument(client, size);
                if (arg.empty()) return fail(error, EFAULT);
                // Only the mouse's configuration interface takes report id 4; elsewhere the device stalls.
                if (!spec.mouse || arg[0] != kConfigReportId) return fail(error, EPIPE);
                // A refusal from the mouse is reported as ENODEV when its unplug switch has fired,
                // otherwise as a stall.
                if (!spec.mouse->setFeature(arg)) return fail(error, spec.mouse->unplugged() ? ENODEV : EPIPE);
                // A set returns the whole length written, report id included.
                return static_cast<long>(arg.size());
            }
            case _IOC_NR(HIDIOCGFEATURE(0)): {
                const auto arg = argument(client, size);
                if (arg.empty()) return fail(error, EFAULT);
                if (!spec.mouse || arg[0] != kConfigReportId) return fail(error, EPIPE);
                const int got = spec.mouse->getFeature(arg);
                if (got < 0) return fail(error, spec.mouse->unplugged() ? ENODEV : EPIPE);
                // The byte count the mouse filled in becomes the result.
                return got;
            }
            default: return fail(error, ENOTTY);
        }
    }

    // Ioctl failure form: returns -1 and leaves the code in `error` for the client's errno.
    static long fail(int& error, int code) {
        error = code;
        return -1;
    }
};

// One USB device: its sysfs paths in creation order, and non-owning pointers into nodes_. Bare
// nodes belong to no Device, so unplug cannot reach them.
struct HidrawBed::Device {
    std::vector<std::string> sysPaths;  // parents first
    std::vector<Node*> nodes;
};

HidrawBed::HidrawBed() : bed_(std::make_unique<Bed>()) {
    bed_->testbed = umockdev_testbed_new();
    bed_->root = taken(umockdev_testbed_get_root_dir(bed_->testbed));
    // The testbed root has no /dev until this creates it; the node files below are made there.
    fs::create_directories(fs::path(bed_->root) / "dev");
    // Under the preload library the bed's sysfs stands in for the system's: a file put there shows in /sys.
    const fs::path marker = fs::path(bed_->root) / "sys" / "kqm-hidraw-bed";
    // Writes an empty marker into the bed's sysfs and looks for it at the real /sys path. It shows
    // there only when the preload library redirects the lookup.
    std::ofstream(marker).flush();
    bed_->active = fs::exists("/sys/kqm-hidraw-bed");
    // Removed again so the marker never shows up among sysfs entries.
    fs::remove(marker);
}

HidrawBed::~HidrawBed() {
    g_object_unref(bed_->testbed);  // detaches the handlers and removes the bed's files
    // Releases the handler reference each node got from umockdev_ioctl_base_new.
    for (const auto& node : nodes_) g_object_unref(node->handler);
}

bool HidrawBed::active() const { return bed_->active; }

std::string HidrawBed::addNode(std::uint16_t vendorId, std::uint16_t productId, const std::string& name, NodeSpec spec,
                               const std::string& hidSysPath) {
    // Numbers run across every added node, bare or not, so names go hidraw0, hidraw1 and so on in
    // order of adding.
    const int number = bed_->nodes++;
    const std::string nodeName = "hidraw" + std::to_string(number);
    auto node = std::make_unique<Node>();
    node->path = "/dev/" + nodeName;
    node->vendorId = vendorId;
    node->productId = productId;
    node->name = name;
    node->spec = std::move(spec);
    // An empty sysfs path (from addBareNode) skips the class device and leaves only the /dev file
    // and its ioctl handler.
    if (!hidSysPath.empty()) {
        const std::string minor = std::to_string(number);
        const std::string major = std::to_string(kHidrawMajor);
        const std::string sysPath = taken(umockdev_testbed_add_device(
            bed_->testbed, "hidraw", nodeName.c_str(), hidSysPath.c_str(), nullptr, "DEVNAME", node->path.c_str(),
            "MAJOR", major.c_str(), "MINOR", minor.c_str(), nullptr));
        // /sys/class/hidraw/hidrawN/device leads to the HID device, as on a real system.
        umockdev_testbed_set_attribute_link(bed_->testbed, sysPath.c_str(), "device", "..");
        // Relies on addUsbDevice having pushed its Device first, so unplugging that device also
        // removes this entry.
        devices_.back().sysPaths.push_back(sysPath);
    }
    std::ofstream(bed_->root + node->path).flush();  // the node itself; the device's DEVNAME makes none
    node->handler = umockdev_ioctl_base_new();
    // The Node's address stays valid: moving the unique_ptr into nodes_ does not move the object.
    g_signal_connect(node->handler, "handle-ioctl", G_CALLBACK(&Node::answer), node.get());
    GError* error = nullptr;
    // On failure the node is not recorded, but its number stays used and any sysfs entry already
    // added stays.
    if (!umockdev_testbed_attach_ioctl(bed_->testbed, node->path.c_str(), node->handler, &error)) {
        const std::string message = error != nullptr ? error->message : "?";
        g_clear_error(&error);
        throw std::runtime_error("cannot answer the ioctls of " + node->path + ": " + message);
    }
    nodes_.push_back(std::move(node));
    return nodes_.back()->path;
}

std::vector<std::string> HidrawBed::addUsbDevice(const UsbDeviceSpec& device) {
    // Each device takes the next port: the first is "1-1", the second "1-2".
    const std::string port = "1-" + std::to_string(++bed_->usbDevices);
    const std::string vendor = hex(device.vendorId, 4);
    const std::string product = hex(device.productId, 4);
    const std::string release = hex(device.release, 4);
    // Pushed first so the sysfs paths below, and the class device that addNode adds, all land in
    // this Device.
    devices_.push_back({});
    const std::string usbPath = taken(umockdev_testbed_add_device(
        bed_->testbed, "usb", port.c_str(), nullptr, "idVendor", vendor.c_str(), "idProduct", product.c_str(),
        "bcdDevice", release.c_str(), "manufacturer", device.manufacturer.c_str(), "product", device.product.c_str(),
        "serial", "", nullptr, "DEVTYPE", "usb_device", nullptr));
    devices_.back().sysPaths.push_back(usbPath);
    std::vector<std::string> nodes;
    for (std::size_t i = 0; i < device.interfaces.size(); ++i) {
        // Interface 1 of port "1-2" is "1-2:1.1", with bInterfaceNumber "01".
        const std::string interfaceName = port + ":1." + std::to_string(i);
        const std::string number = hex(static_cast<unsigned>(i), 2);
        const std::string interfacePath = taken(umockdev_testbed_add_device(
            bed_->testbed, "usb", interfaceName.c_str(), usbPath.c_str(), "bInterfaceNumber", number.c_str(),
            "bInterfaceClass", "03", nullptr, "DEVTYPE", "usb_interface", nullptr));
        devices_.back().sysPaths.push_back(interfacePath);
        std::string hidName = "0003:";
        // HID name in bus:vendor:product.instance form; the instance counts every interface of
        // every device in the bed, starting at 0001.
        hidName.append(vendor).append(":").append(product).append(".").append(hex(++bed_->hidDevices, 4));
        std::string hidId = "0003:0000";
        // HID_ID pads vendor and product to eight hex digits each.
        hidId.append(vendor).append(":0000").append(product);
        const std::string name = device.manufacturer + " " + device.product;
        // Port "1-2" with interface 1 gives "usb-0000:00:14.0-2/input1".
        const std::string phys = "usb-0000:00:14.0-" + port.substr(2) + "/input" + std::to_string(i);
        const std::string hidPath = taken(umockdev_testbed_add_device(
            bed_->testbed, "hid", hidName.c_str(), interfacePath.c_str(), nullptr, "HID_ID", hidId.c_str(), "HID_NAME",
            name.c_str(), "HID_PHYS", phys.c_str(), "HID_UNIQ", "", nullptr));
        // A copy, since the spec is moved into addNode while the caller still owns `device`.
        auto spec = device.interfaces[i];
        // When this is false, only the node's HIDIOCGRDESC ioctls give out the descriptor.
        if (spec.descriptorInSysfs) {
            umockdev_testbed_set_attribute_binary(bed_->testbed, hidPath.c_str(), "report_descriptor",
                                                  spec.descriptor.data(), static_cast<gint>(spec.descriptor.size()));
        }
        devices_.back().sysPaths.push_back(hidPath);
        nodes.push_back(addNode(device.vendorId, device.productId, name, std::move(spec), hidPath));
        devices_.back().nodes.push_back(nodes_.back().get());
    }
    return nodes;
}

std::string HidrawBed::addBareNode(std::uint16_t vendorId, std::uint16_t productId, const std::string& name,
                                   NodeSpec node) {
    // With no sysfs path, the node joins no Device.
    return addNode(vendorId, productId, name, std::move(node), {});
}

void HidrawBed::addLink(const std::string& link, const std::string& node) {
    // Relative target: addLink("/dev/kqm-mouse", "/dev/hidraw1") makes <root>/dev/kqm-mouse point
    // to hidraw1 beside it. Throws if the link already exists.
    fs::create_symlink(fs::path(node).filename(), bed_->root + link);
}

void HidrawBed::unplug(const std::string& node) {
    // An unknown or bare node matches no Device, and then the call does nothing.
    for (auto& device : devices_) {
        const bool holds =
            std::any_of(device.nodes.begin(), device.nodes.end(), [&](const Node* n) { return n->path == node; });
        if (!holds) continue;
        for (Node* n : device.nodes) {
            // Under each node's lock, so an ioctl being answered finishes first and every later
            // one sees the flag.
            const std::lock_guard lock(n->mutex);
            n->gone = true;
            fs::remove(bed_->root + n->path);
        }
        std::for_each(device.sysPaths.rbegin(), device.sysPaths.rend(),  // children first
                      [&](const std::string& path) { umockdev_testbed_remove_device(bed_->testbed, path.c_str()); });
        // Emptied so a second unplug of the same device removes no sysfs entry twice; its nodes
        // stay marked gone.
        device.sysPaths.clear();
        return;
    }
}

int HidrawBed::ioctlCount(const std::string& node) const {
    for (const auto& n : nodes_) {
        if (n->path == node) {
            // The worker thread may be incrementing the counter at the same time.
            const std::lock_guard lock(n->mutex);
            return n->ioctls;
        }
    }
    // Unknown paths count as never asked.
    return 0;
}

std::vector<std::uint8_t> descriptorFile(const std::string& name) {
    // KQM_DESCRIPTOR_DIR comes from the build; a missing file throws rather than giving an empty
    // descriptor.
    std::ifstream in(std::string(KQM_DESCRIPTOR_DIR) + "/" + name, std::ios::binary);
    if (!in) throw std::runtime_error("missing descriptor file " + name);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace kqm::testbed
