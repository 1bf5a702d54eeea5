// HID report descriptors as a device could hand them over.
#include <cstdint>
#include <span>

#include "device/ReportDescriptor.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)kqm::device::featureReportByteLength(std::span<const std::uint8_t>(data, size));
    return 0;
}
