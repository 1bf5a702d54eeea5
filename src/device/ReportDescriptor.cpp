#include "device/ReportDescriptor.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

namespace kqm::device {

namespace {

enum : std::uint8_t { kTypeMain = 0, kTypeGlobal = 1 };
enum : std::uint8_t { kTagFeature = 0x0B };
enum : std::uint8_t {
    kTagReportSize = 0x07,
    kTagReportId = 0x08,
    kTagReportCount = 0x09,
    kTagPush = 0x0A,
    kTagPop = 0x0B
};

struct GlobalState {
    std::uint32_t reportSize = 0;
    std::uint32_t reportCount = 0;
    std::uint8_t reportId = 0;
};

std::uint32_t unsignedData(std::span<const std::uint8_t> data) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < data.size(); ++i) value |= static_cast<std::uint32_t>(data[i]) << (8 * i);
    return value;
}

}  // namespace

std::uint16_t featureReportByteLength(std::span<const std::uint8_t> descriptor) {
    constexpr std::array<std::size_t, 4> kDataSizes{0, 1, 2, 4};
    GlobalState state;
    std::vector<GlobalState> stack;
    std::map<std::uint8_t, std::uint64_t> featureBits;  // by report id
    bool usesReportIds = false;

    std::size_t pos = 0;
    while (pos < descriptor.size()) {
        const std::uint8_t prefix = descriptor[pos];
        if (prefix == 0xFE) {  // long item: size, tag, data; carries nothing we need
            if (pos + 1 >= descriptor.size()) break;
            pos += 3 + descriptor[pos + 1];
            continue;
        }
        const std::size_t size = kDataSizes[prefix & 0x03];
        if (pos + 1 + size > descriptor.size()) break;  // truncated item
        const auto data = descriptor.subspan(pos + 1, size);
        const std::uint8_t type = (prefix >> 2) & 0x03;
        const std::uint8_t tag = prefix >> 4;
        pos += 1 + size;

        if (type == kTypeGlobal) {
            switch (tag) {
                case kTagReportSize: state.reportSize = unsignedData(data); break;
                case kTagReportCount: state.reportCount = unsignedData(data); break;
                case kTagReportId:
                    state.reportId = static_cast<std::uint8_t>(unsignedData(data));
                    usesReportIds = true;
                    break;
                case kTagPush: stack.push_back(state); break;
                case kTagPop:
                    if (!stack.empty()) {
                        state = stack.back();
                        stack.pop_back();
                    }
                    break;
                default: break;
            }
        } else if (type == kTypeMain && tag == kTagFeature) {
            featureBits[state.reportId] += static_cast<std::uint64_t>(state.reportSize) * state.reportCount;
        }
    }

    std::uint64_t longest = 0;
    for (const auto& [id, bits] : featureBits) longest = std::max(longest, (bits + 7) / 8);
    if (featureBits.empty()) return 0;
    const std::uint64_t total = longest + (usesReportIds ? 1 : 0);
    return static_cast<std::uint16_t>(std::min<std::uint64_t>(total, 0xFFFF));
}

}  // namespace kqm::device
