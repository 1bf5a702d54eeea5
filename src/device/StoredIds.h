#pragma once
// The vendor and product id bytes kept in the mouse's memory at 0x036/0x037, and the rule that decides
// whether the editor accepts the mouse.

#include <cstdint>

namespace kqm::device {

struct StoredIds {
    std::uint8_t vendor = 0;
    std::uint8_t product = 0;
    friend bool operator==(const StoredIds&, const StoredIds&) = default;
};

/// A mouse is accepted when its stored ids equal the expected pair or the reserve pair.
[[nodiscard]] constexpr bool idsAccepted(StoredIds stored, StoredIds expected, StoredIds reserve) {
    return stored == expected || stored == reserve;
}

}  // namespace kqm::device
