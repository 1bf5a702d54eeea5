/*
 * Reads a hidraw node's identity and report descriptor straight from Linux, and gives a transport
 * that serves only one named node. The descriptor comes from the sysfs file beside the node when
 * it can, else from the node's own ioctls; readHidrawNode opens the node read-only and gathers its
 * vendor, product, descriptor and name. HidrawNodeTransport resolves symbolic links once, when it
 * is built, and then answers only for the path it was given or the resolved one. Its enumerate
 * prefers hidapi's udev entry for the node and otherwise builds one from the node's own facts.
 */
#include "device/hid/HidrawNode.h"

#include <fcntl.h>
#include <linux/hidraw.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "device/CommandProtocol.h"
#include "device/ReportDescriptor.h"
#include "files/UniqueFd.h"

namespace kqm::device {

namespace {

namespace fs = std::filesystem;

using Fd = files::UniqueFd;

std::optional<std::vector<std::uint8_t>> sysfsDescriptor(const std::string& nodePath) {
    // sysfs is keyed by the kernel's node name, so a linked name such as /dev/my-mouse is resolved
    // first and only the final file name (hidraw3) is used.
    const auto name = fs::path(resolvedNodePath(nodePath)).filename();
    std::ifstream in(fs::path("/sys/class/hidraw") / name / "device" / "report_descriptor", std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // An empty file counts as no descriptor, so hidrawReportDescriptor falls back to the ioctls.
    if (bytes.empty()) return std::nullopt;
    return bytes;
}

std::optional<std::vector<std::uint8_t>> nodeDescriptor(int fd) {
    int size = 0;
    // A size of zero or less means there is nothing to read; the upper bound keeps the read inside
    // the fixed value array of hidraw_report_descriptor.
    if (::ioctl(fd, HIDIOCGRDESCSIZE, &size) < 0 || size <= 0 || size > HID_MAX_DESCRIPTOR_SIZE) return std::nullopt;
    hidraw_report_descriptor descriptor{};
    descriptor.size = static_cast<std::uint32_t>(size);
    if (::ioctl(fd, HIDIOCGRDESC, &descriptor) < 0) return std::nullopt;
    return std::vector<std::uint8_t>(descriptor.value, descriptor.value + size);
}

}  // namespace

bool hidrawPermissionDenied(const std::string& nodePath) {
    // Any other failure, such as ENOENT for a missing node, gives false, so only a real permission
    // refusal is reported.
    if (::access(nodePath.c_str(), R_OK | W_OK) == 0) return false;
    return errno == EACCES || errno == EPERM;
}

std::string resolvedNodePath(const std::string& path) {
    fs::path current(path);
    // After 16 hops the last path reached is returned as it is; a failed read of a link also stops
    // the walk there.
    for (int hop = 0; hop < 16; ++hop) {  // a loop of links ends here
        std::error_code error;
        if (!fs::is_symlink(current, error)) break;
        const auto target = fs::read_symlink(current, error);
        if (error) break;
        // A relative target counts from the link's folder: /dev/my-mouse -> hidraw3 becomes
        // /dev/hidraw3.
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return current.lexically_normal().string();
}

std::optional<std::vector<std::uint8_t>> hidrawReportDescriptor(const std::string& nodePath) {
    // sysfs is tried first because reading it does not require opening the node itself.
    if (auto bytes = sysfsDescriptor(nodePath)) return bytes;
    const Fd fd(::open(nodePath.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) return std::nullopt;
    return nodeDescriptor(fd.get());
}

std::optional<HidrawNodeFacts> readHidrawNode(const std::string& nodePath) {
    const Fd fd(::open(nodePath.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) return std::nullopt;
    hidraw_devinfo info{};
    if (::ioctl(fd.get(), HIDIOCGRAWINFO, &info) < 0) return std::nullopt;
    auto descriptor = nodeDescriptor(fd.get());
    if (!descriptor) return std::nullopt;
    HidrawNodeFacts facts;
    facts.vendorId = static_cast<std::uint16_t>(info.vendor);
    facts.productId = static_cast<std::uint16_t>(info.product);
    facts.descriptor = std::move(*descriptor);
    std::array<char, 256> name{};
    const int length = ::ioctl(fd.get(), HIDIOCGRAWNAME(name.size()), name.data());
    // The returned length is capped at the buffer size, and strnlen stops at the first NUL, so the
    // terminator and any zeros after it are left out of the name.
    if (length > 0) facts.name.assign(name.data(), ::strnlen(name.data(), std::min<std::size_t>(length, name.size())));
    return facts;
}

// node_ is resolved once here; given_ is kept so that callers may use either the name they gave or
// the resolved path.
HidrawNodeTransport::HidrawNodeTransport(std::string path) : given_(std::move(path)), node_(resolvedNodePath(given_)) {}

std::optional<HidInterfaceInfo> HidrawNodeTransport::udevEntry() {
    for (auto& info : hidapi_.enumerate()) {
        // hidapi's paths are normalised before the comparison; node_ is already normalised by
        // resolvedNodePath.
        if (fs::path(info.path).lexically_normal() == fs::path(node_)) return std::move(info);
    }
    return std::nullopt;
}

bool HidrawNodeTransport::listedByUdev() { return udevEntry().has_value(); }

std::vector<HidInterfaceInfo> HidrawNodeTransport::enumerate() {
    std::error_code error;
    if (!fs::exists(node_, error)) return {};
    if (auto entry = udevEntry()) return {std::move(*entry)};
    HidInterfaceInfo info;
    info.path = node_;
    info.versionKnown = false;
    if (const auto facts = readHidrawNode(node_)) {
        info.vendorId = facts->vendorId;
        info.productId = facts->productId;
        info.product = facts->name;
        // When the node cannot be read, the entry keeps only its path, with every other field at
        // its default.
        info.featureReportLength = featureReportByteLengthFor(facts->descriptor, kReportId);
    }
    return {std::move(info)};
}

bool HidrawNodeTransport::permissionDenied(const std::string& path) {
    return (path == node_ || path == given_) && hidrawPermissionDenied(node_);
}

std::unique_ptr<HidHandle> HidrawNodeTransport::open(const std::string& path) {
    // Whichever name the caller used, hidapi is always handed the resolved path.
    if (path != node_ && path != given_) return nullptr;
    return hidapi_.open(node_);
}

}  // namespace kqm::device
