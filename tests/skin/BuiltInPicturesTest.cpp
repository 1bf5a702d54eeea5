// The pictures built into the program are the files of the skin folder, decoded without Qt; the batch
// decoded at the start gives each of its pictures once and waits for nothing else.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "skin/BuiltInPictures.h"
#include "skin/PicturesAhead.h"
#include "skin/PngDecoder.h"

namespace kqm::skin {
namespace {

std::vector<std::uint8_t> fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(BuiltInPictures, EveryFileOfTheSkinIsBuiltInAndDecodes) {
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(KQM_SKIN_DIR)) {
        if (entry.path().extension() != ".png") continue;
        ++pictures;
        const std::string name = entry.path().stem().string();
        const auto bytes = builtInPicture(name);
        const auto file = fileBytes(entry.path());
        ASSERT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), file) << name;
        const auto decoded = decodePng(bytes);
        ASSERT_TRUE(decoded.has_value()) << name;
        EXPECT_GT(decoded->width, 0) << name;
        EXPECT_EQ(decoded->pixels.size(), static_cast<std::size_t>(decoded->width) * decoded->height) << name;
        if (!decoded->transparent) {
            for (const std::uint32_t pixel : decoded->pixels) ASSERT_EQ(pixel >> 24, 0xffU) << name;
        }
    }
    EXPECT_GT(pictures, 10);
    // Any letter case; nothing for a name that is not there.
    EXPECT_EQ(builtInPicture("l1_background").data(), builtInPicture("L1_BackGround").data());
    EXPECT_TRUE(builtInPicture("NoSuchPicture").empty());
}

TEST(BuiltInPictures, WhatIsNotAPngDecodesToNothing) {
    const auto whole = builtInPicture("BtnS_01");
    ASSERT_FALSE(whole.empty());
    const std::vector<std::uint8_t> text{'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    EXPECT_FALSE(decodePng(text).has_value());
    EXPECT_FALSE(decodePng(whole.first(whole.size() / 2)).has_value());  // cut off in its data
    EXPECT_FALSE(decodePng({}).has_value());
}

TEST(PicturesAhead, EachPictureOnceAndNoneOutsideTheBatch) {
    EXPECT_FALSE(takeDecodedAhead("L1_Back1").has_value());  // nothing started
    decodeAhead({"L1_Back1", "NoSuchPicture"});
    decodeAhead({"L2_Back1"});  // one batch per program: ignored
    EXPECT_FALSE(takeDecodedAhead("L2_Back1").has_value());
    const auto taken = takeDecodedAhead("l1_back1");
    ASSERT_TRUE(taken.has_value());
    const auto direct = decodePng(builtInPicture("L1_Back1"));
    ASSERT_TRUE(direct.has_value());
    EXPECT_EQ(taken->pixels, direct->pixels);
    EXPECT_EQ(taken->transparent, direct->transparent);
    EXPECT_FALSE(takeDecodedAhead("L1_Back1").has_value());  // taken
    EXPECT_FALSE(takeDecodedAhead("NoSuchPicture").has_value());
    dropDecodedAhead();
}

}  // namespace
}  // namespace kqm::skin
