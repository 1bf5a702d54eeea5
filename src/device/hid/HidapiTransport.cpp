/*
 * Connects the HidTransport interface to hidapi. The constructor initialises the library and the
 * destructor releases it. enumerate lists each device path once, with its ids and the feature
 * report length read from the hidraw node's descriptor for kReportId. open wraps an opened device
 * in a handle that closes it when destroyed. When initialisation failed, enumerate returns an
 * empty list and open returns null.
 */
#include "device/hid/HidapiTransport.h"

#include <hidapi.h>

#include <algorithm>
#include <set>
#include <vector>

#include "device/CommandProtocol.h"
#include "device/ReportDescriptor.h"
#include "device/hid/HidrawNode.h"

namespace kqm::device {

namespace {

// Encodes each wide character as UTF-8 by hand, e.g. U+00E9 becomes 0xC3 0xA9. Values from
// 0x110000 up are dropped, and a null pointer gives an empty string.
std::string toUtf8(const wchar_t* text) {
    std::string out;
    if (text == nullptr) return out;
    for (; *text != 0; ++text) {
        const auto c = static_cast<char32_t>(*text);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x110000) {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

class HidapiHandle final : public HidHandle {
public:
    explicit HidapiHandle(hid_device* device) : device_(device) {}
    HidapiHandle(const HidapiHandle&) = delete;
    HidapiHandle& operator=(const HidapiHandle&) = delete;
    ~HidapiHandle() override { hid_close(device_); }

    bool setFeature(std::span<const std::uint8_t> report) override {
        return hid_send_feature_report(device_, report.data(), report.size()) >= 0;
    }

    int getFeature(std::span<std::uint8_t> report) override {
        const int got = hid_get_feature_report(device_, report.data(), report.size());
        // Any error becomes -1 and the count is capped at the buffer's length, so callers can
        // index the returned byte count safely.
        return got < 0 ? -1 : std::min(got, static_cast<int>(report.size()));
    }

private:
    hid_device* device_;
};

}  // namespace

// hid_exit runs in the destructor only when hid_init succeeded here.
HidapiTransport::HidapiTransport() : initialised_(hid_init() == 0) {}

HidapiTransport::~HidapiTransport() {
    if (initialised_) hid_exit();
}

std::vector<HidInterfaceInfo> HidapiTransport::enumerate() {
    std::vector<HidInterfaceInfo> out;
    if (!initialised_) return out;
    // hidapi lists a node once per top-level collection; the interface is the node, listed once.
    std::set<std::string> seen;
    // Vendor and product 0 ask for every device. The list is freed after the loop.
    hid_device_info* list = hid_enumerate(0, 0);
    for (const hid_device_info* d = list; d != nullptr; d = d->next) {
        HidInterfaceInfo info;
        info.path = d->path != nullptr ? d->path : "";
        if (!seen.insert(info.path).second) continue;
        info.vendorId = d->vendor_id;
        info.productId = d->product_id;
        info.version = d->release_number;
        info.interfaceNumber = d->interface_number;
        info.product = toUtf8(d->product_string);
        // When the node's descriptor cannot be read, the length stays at the value of a
        // default-constructed HidInterfaceInfo.
        if (const auto descriptor = hidrawReportDescriptor(info.path)) {
            info.featureReportLength = featureReportByteLengthFor(*descriptor, kReportId);
        }
        out.push_back(std::move(info));
    }
    hid_free_enumeration(list);
    return out;
}

bool HidapiTransport::permissionDenied(const std::string& path) { return hidrawPermissionDenied(path); }

std::unique_ptr<HidHandle> HidapiTransport::open(const std::string& path) {
    if (!initialised_) return nullptr;
    hid_device* device = hid_open_path(path.c_str());
    if (device == nullptr) return nullptr;
    return std::make_unique<HidapiHandle>(device);
}

}  // namespace kqm::device
