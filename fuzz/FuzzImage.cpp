// Any 2048 bytes taken into DataBuf with the section checks, and back into an image.
#include <algorithm>
#include <cstdint>

#include "FuzzCheck.h"
#include "config/DataBuf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kqm::config::DeviceImage image{};
    std::copy_n(data, std::min(size, image.size()), image.begin());
    kqm::config::DataBuf buf;
    (void)buf.loadFromImage(image);  // what was repaired does not matter here, only that it holds after
    buf.storeToImage(image);
    // A stored image passes every section check: taking it again repairs nothing and gives the same DataBuf.
    kqm::config::DataBuf again;
    KQM_FUZZ_CHECK(!again.loadFromImage(image).any() && again == buf);
    return 0;
}
