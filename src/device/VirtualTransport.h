#pragma once
// HID interfaces made of data, behind which virtual mice answer. Interfaces of an unplugged mouse
// disappear from the list, the way a pulled-out mouse's do.

#include <memory>
#include <string>
#include <vector>

#include "device/DeviceIds.h"
#include "device/HidTransport.h"
#include "device/VirtualMouse.h"

namespace kqm::device {

class VirtualTransport final : public HidTransport {
public:
    struct Interface {
        HidInterfaceInfo info;
        std::shared_ptr<VirtualMouse> mouse;  ///< answers feature reports; null for an unrelated device
        bool openable = true;
        bool permissionDenied = false;  ///< cannot be opened, for want of permission
    };

    /// Adds an interface; its path must be unique.
    void addInterface(Interface interface) { interfaces_.push_back(std::move(interface)); }

    /// Adds the two interfaces a mouse shows: the pointer interface and the configuration interface
    /// (the ids of `ids`, 8-byte feature reports). Returns the configuration interface's path.
    std::string addMouse(std::shared_ptr<VirtualMouse> mouse, const DeviceIds& ids = kMouseIds);

    [[nodiscard]] std::vector<HidInterfaceInfo> enumerate() override;
    [[nodiscard]] std::unique_ptr<HidHandle> open(const std::string& path) override;
    [[nodiscard]] bool permissionDenied(const std::string& path) override;
    /// The file that stands for these mice across processes (none by default: the mice live in this one).
    [[nodiscard]] std::string lockPath(const std::string& /*path*/) override { return lockFile_; }
    void setLockFile(std::string file) { lockFile_ = std::move(file); }

    [[nodiscard]] std::vector<Interface>& interfaces() { return interfaces_; }
    /// Handles opened and not yet closed.
    [[nodiscard]] int openHandles() const { return *openHandles_; }

private:
    [[nodiscard]] static bool present(const Interface& i) { return !i.mouse || !i.mouse->unplugged(); }

    std::vector<Interface> interfaces_;
    std::shared_ptr<int> openHandles_ = std::make_shared<int>(0);
    std::string lockFile_;
};

}  // namespace kqm::device
