/*
 * Reads and writes the repeat and pause bytes of the FireKey section, refreshing the section
 * checksum after each write.
 */
#include "fire/RapidFire.h"

#include <algorithm>

#include "config/Sections.h"

namespace kqm::fire {

namespace {

bool isFireKeySection(std::span<const std::uint8_t> fireKey) {
    // A span of any other size reads as 0 and is never written, which keeps the fixed byte offsets
    // inside the span.
    return fireKey.size() == config::sectionInfo(config::SectionId::FireKey).size;
}

}  // namespace

int fireCount(std::span<const std::uint8_t> fireKey) {
    return isFireKeySection(fireKey) ? fireKey[kFireKeyCountByte] + 1 : 0;
}

int fireInterval(std::span<const std::uint8_t> fireKey) {
    return isFireKeySection(fireKey) ? fireKey[kFireKeyIntervalByte] : 0;
}

void setFireCount(std::span<std::uint8_t> fireKey, int count) {
    if (!isFireKeySection(fireKey)) return;
    // A count of 10 is stored as 9; counts below 2 or above 127 are first pulled to those bounds.
    fireKey[kFireKeyCountByte] = static_cast<std::uint8_t>(std::clamp(count, kMinFireCount, kMaxFireCount) - 1);
    config::writeChecksum(config::SectionId::FireKey, fireKey);
}

void setFireInterval(std::span<std::uint8_t> fireKey, int interval) {
    if (!isFireKeySection(fireKey)) return;
    fireKey[kFireKeyIntervalByte] = static_cast<std::uint8_t>(std::clamp(interval, 0, 255));
    config::writeChecksum(config::SectionId::FireKey, fireKey);
}

}  // namespace kqm::fire
