/*
 * Converts decoded pictures to and from the packed form: a 16-byte header followed by one zstd
 * frame of 32-bit pixels. packPicture premultiplies transparent colours where needed, writes the
 * header with putWord and compresses. packedPictureSize checks only the header. unpackPicture runs
 * that check, then verifies the form byte and the frame's declared size, and decompresses with a
 * context kept per thread. Header words are little-endian whatever the host, while pixel words are
 * copied as host words, which the static_assert ties to little-endian.
 */
#include "skin/PackedPicture.h"

#include <zstd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <memory>

namespace kqm::skin {
namespace {

static_assert(std::endian::native == std::endian::little, "pixels are stored little-endian");

constexpr std::array<std::uint8_t, 4> kMagic{'K', 'Q', 'M', 'P'};
// Magic, width, height, and the form byte with three zero bytes: four words of 4 bytes each.
constexpr std::size_t kHeaderSize = 16;
constexpr std::uint8_t kOpaque = 0;
constexpr std::uint8_t kPremultiplied = 1;
/// The skin's pictures are window-sized; a header claiming more is not one of them.
constexpr std::uint32_t kLargest = 1U << 14;
/// zstd's strongest ordinary level: packing happens once, when the program is built.
constexpr int kLevel = 19;

void putWord(std::vector<std::uint8_t>& out, std::uint32_t value) {
    // Lowest byte first: 300 is written as 2C 01 00 00.
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

std::uint32_t wordAt(std::span<const std::uint8_t> bytes, std::size_t at) {
    std::uint32_t value = 0;
    // Bytes are folded from the highest address down, so the first byte ends lowest: 2C 01 00 00
    // reads back as 300.
    for (int k = 3; k >= 0; --k) value = value << 8 | bytes[at + static_cast<std::size_t>(k)];
    return value;
}

// Deleter that lets a unique_ptr release a zstd decompression context.
struct FreeContext {
    void operator()(ZSTD_DCtx* context) const { ZSTD_freeDCtx(context); }
};

}  // namespace

std::optional<std::vector<std::uint8_t>> packPicture(const DecodedPicture& picture) {
    const auto count = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
    // This also refuses a pixel vector whose length does not match width * height.
    if (picture.width <= 0 || picture.height <= 0 || picture.pixels.size() != count) return std::nullopt;
    std::vector<std::uint32_t> pixels = picture.pixels;
    // Opaque pictures are stored unchanged and get form byte 0.
    if (picture.transparent && !picture.premultiplied) std::ranges::transform(pixels, pixels.begin(), premultiply);
    std::vector<std::uint8_t> out(kMagic.begin(), kMagic.end());
    putWord(out, static_cast<std::uint32_t>(picture.width));
    putWord(out, static_cast<std::uint32_t>(picture.height));
    out.insert(out.end(), {picture.transparent ? kPremultiplied : kOpaque, 0, 0, 0});
    const std::size_t rawSize = count * sizeof(std::uint32_t);
    // ZSTD_compressBound gives the worst-case frame size, so the buffer always has room. It is
    // shrunk to the real size afterwards.
    out.resize(kHeaderSize + ZSTD_compressBound(rawSize));
    const std::size_t packed =
        ZSTD_compress(out.data() + kHeaderSize, out.size() - kHeaderSize, pixels.data(), rawSize, kLevel);
    if (ZSTD_isError(packed) != 0) return std::nullopt;
    out.resize(kHeaderSize + packed);
    return out;
}

std::optional<PictureSize> packedPictureSize(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kHeaderSize || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin())) return std::nullopt;
    const std::uint32_t width = wordAt(bytes, 4);
    const std::uint32_t height = wordAt(bytes, 8);
    if (width == 0 || height == 0 || width > kLargest || height > kLargest) return std::nullopt;
    return PictureSize{static_cast<int>(width), static_cast<int>(height)};
}

std::optional<DecodedPicture> unpackPicture(std::span<const std::uint8_t> bytes) {
    const auto size = packedPictureSize(bytes);
    // packedPictureSize has ensured at least 16 bytes, so the form byte at offset 12 can be read.
    if (!size || (bytes[12] != kOpaque && bytes[12] != kPremultiplied)) return std::nullopt;
    DecodedPicture picture;
    picture.width = size->width;
    picture.height = size->height;
    // An unpacked transparent picture is always marked premultiplied, since packing premultiplied
    // it.
    picture.transparent = picture.premultiplied = bytes[12] == kPremultiplied;
    const auto frame = bytes.subspan(kHeaderSize);
    const std::size_t rawSize =
        static_cast<std::size_t>(size->width) * static_cast<std::size_t>(size->height) * sizeof(std::uint32_t);
    // A frame that does not declare exactly width * height * 4 bytes, including one whose size is
    // unknown, is refused before the pixel memory is allocated.
    if (ZSTD_getFrameContentSize(frame.data(), frame.size()) != rawSize) return std::nullopt;
    picture.pixels.resize(rawSize / sizeof(std::uint32_t));
    // One context per thread, kept: making one for every picture would cost more than a small picture.
    thread_local const std::unique_ptr<ZSTD_DCtx, FreeContext> context(ZSTD_createDCtx());
    if (context == nullptr) return std::nullopt;
    const std::size_t unpacked =
        ZSTD_decompressDCtx(context.get(), picture.pixels.data(), rawSize, frame.data(), frame.size());
    // An output that is not an error but is shorter than rawSize is refused as well.
    if (ZSTD_isError(unpacked) != 0 || unpacked != rawSize) return std::nullopt;
    return picture;
}

}  // namespace kqm::skin
