#pragma once
// The skin's pictures in the form the program carries them: a small header and the 32-bit pixels,
// colours already multiplied by their alpha as the screen draws them, compressed with zstd. They are made
// from the PNG files when the program is built (tools/skinpack); unpacking one costs little more than
// writing its pixels, where decoding a PNG inflates and unfilters every row.
//
// Layout: "KQMP", width and height (32 bits each, little-endian), the form (0 opaque, 1 transparent with
// premultiplied colours), three bytes 0, then one zstd frame of width * height pixels 0xAARRGGBB, each
// stored little-endian.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "skin/PngDecoder.h"

namespace kqm::skin {

struct PictureSize {
    int width = 0;
    int height = 0;
};

/// The colour of `pixel` (0xAARRGGBB) multiplied by its alpha, rounded as the window's toolkit rounds when
/// it premultiplies a picture itself ((t + t / 256 + 128) / 256 for t = colour * alpha), so that a packed
/// picture draws the very pixels its PNG file drew.
[[nodiscard]] constexpr std::uint32_t premultiply(std::uint32_t pixel) {
    const std::uint32_t alpha = pixel >> 24;
    const auto channel = [alpha, pixel](int shift) {
        const std::uint32_t t = (pixel >> shift & 0xffU) * alpha;
        return (t + (t >> 8) + 0x80) >> 8 << shift;
    };
    return alpha << 24 | channel(16) | channel(8) | channel(0);
}

/// The picture packed; a transparent picture's colours are premultiplied on the way (a picture whose
/// colours are premultiplied already is taken as it is). Nothing when it has no pixels or they cannot be
/// compressed.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> packPicture(const DecodedPicture& picture);
/// The size in a packed picture's header, without unpacking it; nothing when the bytes do not start like one.
[[nodiscard]] std::optional<PictureSize> packedPictureSize(std::span<const std::uint8_t> bytes);
/// The packed picture (premultiplied when transparent), or nothing when the bytes are not a whole packed
/// picture.
[[nodiscard]] std::optional<DecodedPicture> unpackPicture(std::span<const std::uint8_t> bytes);

}  // namespace kqm::skin
