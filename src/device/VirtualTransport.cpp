/*
 * Presents virtual mice as HID interfaces. addMouse registers a pointer and a configuration
 * interface for one mouse, and enumerate lists the interfaces whose mouse is still plugged in.
 * open hands out handles that pass feature reports to the mouse. A counter shared with every
 * handle tracks how many handles are alive.
 */
#include "device/VirtualTransport.h"

#include <algorithm>

namespace kqm::device {

namespace {

class VirtualHandle final : public HidHandle {
public:
    VirtualHandle(std::shared_ptr<VirtualMouse> mouse, std::shared_ptr<int> counter)
        : mouse_(std::move(mouse)), counter_(std::move(counter)) {
        // The counter is held through a shared_ptr, so a handle that outlives its transport still
        // updates a live integer.
        ++*counter_;
    }
    VirtualHandle(const VirtualHandle&) = delete;
    VirtualHandle& operator=(const VirtualHandle&) = delete;
    ~VirtualHandle() override { --*counter_; }

    // A handle on an interface without feature reports holds no mouse, so its sends fail and its
    // gets return -1.
    bool setFeature(std::span<const std::uint8_t> report) override { return mouse_ && mouse_->setFeature(report); }
    int getFeature(std::span<std::uint8_t> report) override { return mouse_ ? mouse_->getFeature(report) : -1; }

private:
    std::shared_ptr<VirtualMouse> mouse_;
    std::shared_ptr<int> counter_;
};

}  // namespace

std::string VirtualTransport::addMouse(std::shared_ptr<VirtualMouse> mouse, const DeviceIds& ids) {
    // Paths are numbered by the interfaces added so far: the first mouse gets virtual:0/0 and
    // virtual:0/1, and the next gets virtual:2/0 and virtual:2/1.
    const std::string base = "virtual:" + std::to_string(interfaces_.size());
    // The pointer interface declares no feature report and takes interface number 0. The
    // configuration interface, number 1, takes its length from `ids`, and open relies on that
    // length.
    HidInterfaceInfo pointer{base + "/0", ids.vendorId, ids.productId, ids.version, 0, 0, "KQM2710 virtual mouse"};
    HidInterfaceInfo config{base + "/1", ids.vendorId,           ids.productId, ids.version, ids.featureReportLength,
                            1,           "KQM2710 virtual mouse"};
    addInterface({pointer, mouse, true});
    addInterface({config, std::move(mouse), true});
    return config.path;
}

std::vector<HidInterfaceInfo> VirtualTransport::enumerate() {
    std::vector<HidInterfaceInfo> out;
    for (const auto& i : interfaces_) {
        if (present(i)) out.push_back(i.info);
    }
    return out;
}

std::unique_ptr<HidHandle> VirtualTransport::open(const std::string& path) {
    for (const auto& i : interfaces_) {
        if (i.info.path == path && present(i) && i.openable && !i.permissionDenied) {
            // Only the configuration interface carries the mouse's feature reports.
            auto mouse = i.info.featureReportLength > 0 ? i.mouse : nullptr;
            return std::make_unique<VirtualHandle>(std::move(mouse), openHandles_);
        }
    }
    return nullptr;
}

bool VirtualTransport::permissionDenied(const std::string& path) {
    return std::any_of(interfaces_.begin(), interfaces_.end(),
                       [&](const Interface& i) { return i.info.path == path && present(i) && i.permissionDenied; });
}

}  // namespace kqm::device
