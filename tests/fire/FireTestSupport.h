/*
 * Gives the fire tests factoryRecord, which copies one record out of a factory image's fire macro
 * area, where records lie back to back at 24 bytes each.
 */
#pragma once

#include <algorithm>

#include "config/DeviceImage.h"
#include "config/FactoryImages.h"
#include "fire/FireMacroRecord.h"

namespace kqm::fire::test {

/// Record r (1 .. 10) of factory image n.
inline FireMacroRecord factoryRecord(int image, int r) {
    const auto bytes = config::factoryImage(image);
    FireMacroRecord out{};
    // Record r starts 24 × (r − 1) bytes into the area, so record 10 starts at 216.
    const std::size_t offset = config::image::kFireMacroArea + 24 * static_cast<std::size_t>(r - 1);
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), 24, out.begin());
    return out;
}

}  // namespace kqm::fire::test
