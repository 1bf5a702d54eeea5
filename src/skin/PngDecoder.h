#pragma once
// PNG pictures into 32-bit pixels with the PNG library, without Qt: usable before the window's toolkit has
// started, on any thread.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace kqm::skin {

struct DecodedPicture {
    int width = 0;
    int height = 0;
    bool transparent = false;           ///< the picture has an alpha channel (or a transparent colour)
    bool premultiplied = false;         ///< the colours of a transparent picture are multiplied by its alpha
    std::vector<std::uint32_t> pixels;  ///< rows top to bottom, 0xAARRGGBB; alpha 0xff when opaque
};

/// The picture in the PNG bytes, or nothing when they are not a PNG the library can read.
[[nodiscard]] std::optional<DecodedPicture> decodePng(std::span<const std::uint8_t> bytes);

}  // namespace kqm::skin
