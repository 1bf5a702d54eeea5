#pragma once
// Linux hidraw nodes themselves: a node's report descriptor and identity through its own ioctls, for nodes
// udev does not list, and a transport that talks to one named node without a search.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "device/HidTransport.h"
#include "device/hid/HidapiTransport.h"

namespace kqm::device {

/// The report descriptor of a hidraw node: from sysfs beside it (/sys/class/hidraw/NAME/device/
/// report_descriptor), else from the node (HIDIOCGRDESCSIZE, HIDIOCGRDESC); nullopt when neither gives it.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> hidrawReportDescriptor(const std::string& nodePath);

/// What a hidraw node tells of itself through its ioctls.
struct HidrawNodeFacts {
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    std::string name;                      ///< the device's name as the kernel has it
    std::vector<std::uint8_t> descriptor;  ///< the report descriptor
};

/// The node's facts (HIDIOCGRAWINFO, HIDIOCGRAWNAME, HIDIOCGRDESCSIZE, HIDIOCGRDESC); nullopt when the node
/// cannot be opened or does not answer as a hidraw node.
[[nodiscard]] std::optional<HidrawNodeFacts> readHidrawNode(const std::string& nodePath);

/// True when the node exists but this user may not open it for reading and writing (EACCES, EPERM).
[[nodiscard]] bool hidrawPermissionDenied(const std::string& nodePath);

/// The path a node name stands for: symbolic links followed (a udev rule's /dev/my-mouse names /dev/hidraw3).
[[nodiscard]] std::string resolvedNodePath(const std::string& path);

/// Exactly one hidraw node, named by the user: its interface is the only one listed, and only it can be
/// opened. When udev lists the node, its facts are those HidapiTransport gives; otherwise vendor, product,
/// name and report descriptor come from the node itself, and its release number and interface number are
/// unknown.
class HidrawNodeTransport final : public HidTransport {
public:
    explicit HidrawNodeTransport(std::string path);

    /// The node's interface; empty when the node does not exist.
    [[nodiscard]] std::vector<HidInterfaceInfo> enumerate() override;
    [[nodiscard]] std::unique_ptr<HidHandle> open(const std::string& path) override;
    [[nodiscard]] bool permissionDenied(const std::string& path) override;

    /// The node's path with symbolic links followed.
    [[nodiscard]] const std::string& nodePath() const { return node_; }
    /// Whether udev lists the node now.
    [[nodiscard]] bool listedByUdev();

private:
    [[nodiscard]] std::optional<HidInterfaceInfo> udevEntry();

    std::string given_;
    std::string node_;
    HidapiTransport hidapi_;
};

}  // namespace kqm::device
