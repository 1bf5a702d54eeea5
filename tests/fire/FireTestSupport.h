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
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(config::image::kFireMacroArea + 24 * (r - 1)), 24, out.begin());
    return out;
}

}  // namespace kqm::fire::test
