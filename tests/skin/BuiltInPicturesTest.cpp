// The pictures built into the program are the files of the skin folder, packed (premultiplied pixels,
// compressed) and unpacked without Qt; the batch unpacked at the start gives each of its pictures once and
// waits for nothing else.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "skin/BuiltInPictures.h"
#include "skin/PackedPicture.h"
#include "skin/PicturesAhead.h"
#include "skin/PngDecoder.h"

namespace kqm::skin {
namespace {

// Reads the whole file as bytes; a file that cannot be opened gives an empty vector.
std::vector<std::uint8_t> fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(BuiltInPictures, EveryFileOfTheSkinIsBuiltInWithItsPixels) {
    int pictures = 0;
    // Only .png files in KQM_SKIN_DIR count, and each file's stem is the name it is built in
    // under.
    for (const auto& entry : std::filesystem::directory_iterator(KQM_SKIN_DIR)) {
        if (entry.path().extension() != ".png") continue;
        ++pictures;
        const std::string name = entry.path().stem().string();
        const auto file = decodePng(fileBytes(entry.path()));
        ASSERT_TRUE(file.has_value()) << name;
        const auto builtIn = unpackPicture(builtInPicture(name));
        ASSERT_TRUE(builtIn.has_value()) << name;
        EXPECT_EQ(builtIn->width, file->width) << name;
        EXPECT_EQ(builtIn->height, file->height) << name;
        // ASSERT stops here because the pixel comparison below depends on this flag: transparent
        // pictures are expected premultiplied, opaque ones unchanged.
        ASSERT_EQ(builtIn->transparent, file->transparent) << name;
        EXPECT_EQ(builtIn->premultiplied, file->transparent) << name;
        std::vector<std::uint32_t> expected = file->pixels;
        if (file->transparent) std::ranges::transform(expected, expected.begin(), premultiply);
        ASSERT_EQ(builtIn->pixels, expected) << name;
        // The size read from the packed header alone must agree with the decoded file.
        const auto header = packedPictureSize(builtInPicture(name));
        ASSERT_TRUE(header.has_value()) << name;
        EXPECT_EQ(header->width, file->width) << name;
        EXPECT_EQ(header->height, file->height) << name;
    }
    // Keeps an empty or wrong folder from passing because the loop never ran.
    EXPECT_GT(pictures, 10);
    // Any letter case; nothing for a name that is not there.
    EXPECT_EQ(builtInPicture("l1_background").data(), builtInPicture("L1_BackGround").data());
    EXPECT_EQ(builtInPicture("btns_01@2X").data(), builtInPicture("BtnS_01@2x").data());
    EXPECT_TRUE(builtInPicture("NoSuchPicture").empty());
}

TEST(BuiltInPictures, WhatIsNotAPngDecodesToNothing) {
    const auto whole = fileBytes(std::filesystem::path(KQM_SKIN_DIR) / "BtnS_01.png");
    ASSERT_FALSE(whole.empty());
    const std::vector<std::uint8_t> text{'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    EXPECT_FALSE(decodePng(text).has_value());
    // Half of a real PNG keeps a valid start but ends inside its data.
    EXPECT_FALSE(decodePng(std::span(whole).first(whole.size() / 2)).has_value());  // cut off in its data
    EXPECT_FALSE(decodePng({}).has_value());
}

// A 3 by 2 picture mixing full, half, zero and near-zero alpha; the opaque variant forces every
// alpha to 0xff.
DecodedPicture smallPicture(bool transparent) {
    DecodedPicture picture;
    picture.width = 3;
    picture.height = 2;
    picture.transparent = transparent;
    picture.pixels = {0xff102030, 0x80ff8000, 0x00ffffff, 0xffffffff, 0x01010101, 0xfe00ff7f};
    if (!transparent) {
        for (std::uint32_t& pixel : picture.pixels) pixel |= 0xff000000;
    }
    return picture;
}

// A transparent picture comes back premultiplied, an opaque one as it was.
TEST(PackedPicture, UnpacksWhatWasPacked) {
    for (const bool transparent : {false, true}) {
        const DecodedPicture picture = smallPicture(transparent);
        const auto packed = packPicture(picture);
        ASSERT_TRUE(packed.has_value());
        const auto unpacked = unpackPicture(*packed);
        ASSERT_TRUE(unpacked.has_value());
        EXPECT_EQ(unpacked->width, 3);
        EXPECT_EQ(unpacked->height, 2);
        EXPECT_EQ(unpacked->transparent, transparent);
        std::vector<std::uint32_t> expected = picture.pixels;
        if (transparent) {
            // Each colour channel is scaled by alpha/255: 0x80ff8000 has alpha 0x80, so 0xff
            // becomes 0x80 and 0x80 becomes 0x40, giving 0x80804000, while alpha 0 clears the
            // colour entirely.
            expected = {0xff102030, 0x80804000, 0x00000000, 0xffffffff, 0x01000000, 0xfe00fe7f};
        }
        EXPECT_EQ(unpacked->pixels, expected) << transparent;
        // Packing a premultiplied picture again keeps its pixels.
        const auto again = unpackPicture(packPicture(*unpacked).value());
        ASSERT_TRUE(again.has_value());
        EXPECT_EQ(again->pixels, expected);
    }
    // An empty picture, and one with fewer pixels than width times height, cannot be packed.
    EXPECT_FALSE(packPicture(DecodedPicture{}).has_value());
    DecodedPicture short_ = smallPicture(false);
    short_.pixels.pop_back();
    EXPECT_FALSE(packPicture(short_).has_value());
}

TEST(PackedPicture, WhatIsNotAWholePackedPictureUnpacksToNothing) {
    const std::vector<std::uint8_t> packed = packPicture(smallPicture(true)).value();
    // Copies the packed bytes with one byte replaced, giving one damaged variant per case.
    const auto changed = [&packed](std::size_t at, std::uint8_t value) {
        std::vector<std::uint8_t> bytes = packed;
        bytes[at] = value;
        return bytes;
    };
    std::vector<std::uint8_t> longer = packed;
    longer.push_back(0);
    // Going by the case names, byte 0 belongs to the file start, byte 4 to the width, byte 8 to
    // the row count and byte 12 to the form.
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"nothing", {}},
        {"the header cut off", {packed.begin(), packed.begin() + 10}},
        {"the pixels cut off", {packed.begin(), packed.end() - 4}},
        {"a byte after the pixels", longer},
        {"another file's start", changed(0, 'P')},
        {"no width", changed(4, 0)},
        {"more rows than it holds", changed(8, 3)},
        {"an unknown form", changed(12, 2)},
    };
    for (const auto& c : cases) EXPECT_FALSE(unpackPicture(c.bytes).has_value()) << c.what;
    EXPECT_FALSE(packedPictureSize(changed(4, 0)).has_value());
    // Fifteen bytes are too few for the size to be read from the header.
    EXPECT_FALSE(packedPictureSize({packed.begin(), packed.begin() + 15}).has_value());
}

TEST(PicturesAhead, EachPictureOnceAndNoneOutsideTheBatch) {
    // The batch is program-wide, as the next comment notes, so this test relies on no earlier
    // decodeAhead call in the process.
    EXPECT_FALSE(takeDecodedAhead("L1_Back1").has_value());  // nothing started
    decodeAhead({"L1_Back1", "NoSuchPicture"});
    decodeAhead({"L2_Back1"});  // one batch per program: ignored
    EXPECT_FALSE(takeDecodedAhead("L2_Back1").has_value());
    // Names are matched regardless of case here too; an unknown name in the batch is dropped
    // without spoiling the rest.
    const auto taken = takeDecodedAhead("l1_back1");
    ASSERT_TRUE(taken.has_value());
    const auto direct = unpackPicture(builtInPicture("L1_Back1"));
    ASSERT_TRUE(direct.has_value());
    EXPECT_EQ(taken->pixels, direct->pixels);
    EXPECT_EQ(taken->transparent, direct->transparent);
    EXPECT_FALSE(takeDecodedAhead("L1_Back1").has_value());  // taken
    EXPECT_FALSE(takeDecodedAhead("NoSuchPicture").has_value());
    // Called last to discard whatever the batch still holds.
    dropDecodedAhead();
}

}  // namespace
}  // namespace kqm::skin
