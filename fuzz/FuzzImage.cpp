// Any 2048 bytes taken into DataBuf with the section checks, and back into an image.
#include <algorithm>
#include <cstdint>

#include "config/DataBuf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kqm::config::DeviceImage image{};
    std::copy_n(data, std::min(size, image.size()), image.begin());
    kqm::config::DataBuf buf;
    buf.loadFromImage(image);
    buf.storeToImage(image);
    return 0;
}
