#pragma once
// Images for tests: a factory image with a few bytes of DataBuf changed.

#include <functional>

#include "config/DataBuf.h"
#include "config/FactoryImages.h"

namespace kqm::testing {

/// Factory image 1 with DataBuf changed by `change` (its checksums kept sound).
inline config::DeviceImage imageWith(const std::function<void(config::DataBuf&)>& change) {
    config::DeviceImage image = config::factoryImage(1);
    config::DataBuf buf;
    (void)buf.loadFromImage(image);
    change(buf);
    buf.storeToImage(image);
    return image;
}

}  // namespace kqm::testing
