/*
 * Decodes PNG bytes with the PNG library's simplified interface: it reads the header, checks the
 * size, then reads the pixels as BGRA straight into the picture's own pixel vector.
 */
#include "skin/PngDecoder.h"

#include <png.h>

#include <bit>
#include <limits>

namespace kqm::skin {

std::optional<DecodedPicture> decodePng(std::span<const std::uint8_t> bytes) {
    // BGRA bytes read as one little-endian 32-bit word give 0xAARRGGBB.
    static_assert(std::endian::native == std::endian::little, "B, G, R, A in memory is 0xAARRGGBB");
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()) == 0) return std::nullopt;
    // The skin's pictures are window-sized; a header claiming more is not one of them.
    constexpr png_uint_32 kLargest = 1U << 14;
    // The library's read state exists once the header has been read, so it is freed on this early
    // return too.
    if (png.width == 0 || png.height == 0 || png.width > kLargest || png.height > kLargest) {
        png_image_free(&png);
        return std::nullopt;
    }
    DecodedPicture picture;
    picture.width = static_cast<int>(png.width);
    picture.height = static_cast<int>(png.height);
    // Taken from the file's own format before it is replaced with BGRA below, which always has
    // alpha.
    picture.transparent = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    png.format = PNG_FORMAT_BGRA;
    // At most 16384 × 16384 = 268,435,456 pixels; the product is computed in size_t.
    picture.pixels.resize(static_cast<std::size_t>(png.width) * png.height);
    if (png_image_finish_read(&png, nullptr, picture.pixels.data(), static_cast<png_int_32>(png.width * 4), nullptr) ==
        0) {
        png_image_free(&png);
        return std::nullopt;
    }
    return picture;
}

}  // namespace kqm::skin
