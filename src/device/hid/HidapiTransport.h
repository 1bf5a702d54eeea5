#pragma once
// The real mice: HID interfaces through hidapi (the hidraw backend on Linux).

#include "device/HidTransport.h"

namespace kqm::device {

class HidapiTransport final : public HidTransport {
public:
    HidapiTransport();
    ~HidapiTransport() override;
    HidapiTransport(const HidapiTransport&) = delete;
    HidapiTransport& operator=(const HidapiTransport&) = delete;

    [[nodiscard]] std::vector<HidInterfaceInfo> enumerate() override;
    [[nodiscard]] std::unique_ptr<HidHandle> open(const std::string& path) override;
    [[nodiscard]] bool permissionDenied(const std::string& path) override;

    /// False when hidapi could not start; every call then finds nothing.
    [[nodiscard]] bool available() const { return initialised_; }

private:
    bool initialised_ = false;
};

}  // namespace kqm::device
