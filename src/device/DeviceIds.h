#pragma once
// The USB identity of the mouse's configuration interface.

#include <cstdint>

namespace kqm::device {

struct DeviceIds {
    std::uint16_t vendorId;
    std::uint16_t productId;
    std::uint16_t version;
    std::uint16_t featureReportLength;
};

#ifndef KQM_MOUSE_VENDOR_ID
#error "KQM_MOUSE_VENDOR_ID is set by the build (src/device/CMakeLists.txt)"
#endif

/// The maker's USB vendor id comes from the build (CMake cache variable KQM_MOUSE_VENDOR_ID); the
/// product id, release number and report length are the mouse's own.
inline constexpr DeviceIds kMouseIds{KQM_MOUSE_VENDOR_ID, 0x08A0, 0x0104, 8};

}  // namespace kqm::device
