/*
 * Tests the section layer under DataBuf: the checksum rule, the built-in defaults, the repairs
 * loadFromImage makes, and storeToImage. ParameterA, Profile and FireKey carry checksums and are
 * replaced whole by defaults when damaged. ParameterB is judged complement pair by pair through
 * checkParameterBSection. storeToImage writes fresh checksums and leaves every other image byte as
 * it found it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "config/DataBuf.h"
#include "config/FactoryImages.h"
#include "config/Sections.h"

using namespace kqm::config;

TEST(SectionChecksum, SumModulo256XorMask) {
    const std::array<std::uint8_t, 3> bytes{0x01, 0x02, 0x03};
    // 0x01 + 0x02 + 0x03 = 0x06, and 0x06 ^ 0x5A = 0x5C.
    EXPECT_EQ(sectionChecksum(bytes), 0x5C);
    const std::array<std::uint8_t, 2> wraps{0xFF, 0x02};  // 0x101 -> 0x01
    EXPECT_EQ(sectionChecksum(wraps), 0x01 ^ 0x5A);
}

TEST(SectionDefaults, MatchTheBuiltInSet) {
    DataBuf buf;
    buf.fillAllDefaults();
    EXPECT_EQ(buf.at(0x02F), 0x79);  // ParameterA checksum of the defaults
    EXPECT_EQ(buf.at(0x0FA), 0x70);  // FireKey checksum of the defaults
    EXPECT_EQ(buf.at(0x002), 4);     // four CPI levels
    for (const auto id : {SectionId::ParameterA, SectionId::Profile, SectionId::FireKey}) {
        EXPECT_TRUE(checksumValid(id, buf.section(id)));
    }
    // The 9 keys' default functions, 3 bytes each.
    const std::array<std::uint8_t, 27> keys{0x01, 0x01, 0x00, 0x01, 0x04, 0x00, 0x01, 0x02, 0x00,
                                            0x01, 0x08, 0x00, 0x01, 0x10, 0x00, 0x05, 0x00, 0x00,
                                            0x0F, 0x00, 0x00, 0x02, 0x08, 0x07, 0x09, 0x00, 0x00};
    const auto profile = buf.section(SectionId::Profile);
    EXPECT_TRUE(std::equal(keys.begin(), keys.end(), profile.begin()));       // office
    EXPECT_TRUE(std::equal(keys.begin(), keys.end(), profile.begin() + 27));  // game
    const auto table = buf.section(SectionId::FireMacroTable);
    for (std::size_t k = 0; k < 10; ++k) {
        // Each of the ten entries is 0x0B, 0x05 and 24 * k + 1, so the third byte runs 1, 25, 49
        // up to 217.
        EXPECT_EQ(table[3 * k], 0x0B);
        EXPECT_EQ(table[3 * k + 1], 0x05);
        EXPECT_EQ(table[3 * k + 2], 24 * k + 1);
    }
}

TEST(SectionCheck, DamagedChecksummedSectionsAreReplacedByDefaults) {
    DeviceImage image = factoryImage(1);
    image[0x02F] = static_cast<std::uint8_t>(image[0x02F] + 1);  // ParameterA off by one
    DataBuf buf;
    const auto repairs = buf.loadFromImage(image);
    EXPECT_TRUE(repairs.parameterA);
    EXPECT_FALSE(repairs.profile);
    EXPECT_FALSE(repairs.fireKey);
    DataBuf defaults;
    defaults.fillAllDefaults();
    EXPECT_TRUE(std::ranges::equal(buf.section(SectionId::ParameterA), defaults.section(SectionId::ParameterA)));
    // Profile is still taken from the image (bytes 0x040 to 0x076), since only ParameterA failed.
    EXPECT_TRUE(std::equal(image.begin() + 0x040, image.begin() + 0x077, buf.section(SectionId::Profile).begin()));
}

TEST(SectionCheck, ComplementPairsAreJudgedOneByOne) {
    struct Case {
        std::array<std::uint8_t, 6> pairs;
        std::array<std::uint8_t, 6> expected;
        std::array<bool, 3> repaired;
    };
    const Case cases[] = {
        {{3, 0xFC, 0x22, 0xDD, 0x80, 0x7F}, {3, 0xFC, 0x22, 0xDD, 0x80, 0x7F}, {false, false, false}},
        {{3, 0xFB, 0x22, 0xDD, 0x80, 0x7F}, {1, 0xFE, 0x22, 0xDD, 0x80, 0x7F}, {true, false, false}},
        {{3, 0xFC, 0x22, 0xDC, 0x80, 0x7F}, {3, 0xFC, 1, 0xFE, 0x80, 0x7F}, {false, true, false}},
        {{3, 0xFC, 0x22, 0xDD, 0x80, 0x80}, {3, 0xFC, 0x22, 0xDD, 0, 0xFF}, {false, false, true}},
    };
    // A pair is good when its second byte is the complement of the first, as 3 and 0xFC. A bad
    // pair falls back to its own default (1/0xFE, 1/0xFE or 0/0xFF) without touching the others.
    for (const auto& c : cases) {
        std::array<std::uint8_t, 8> section{};
        std::copy(c.pairs.begin(), c.pairs.end(), section.begin());
        section[6] = 0x12;  // the id bytes are never checked
        section[7] = 0x34;
        // The returned flags name the repaired pairs in order.
        EXPECT_EQ(checkParameterBSection(section), c.repaired);
        EXPECT_TRUE(std::equal(c.expected.begin(), c.expected.end(), section.begin()));
        EXPECT_EQ(section[6], 0x12);
        EXPECT_EQ(section[7], 0x34);
    }
}

TEST(SectionCheck, AllFfImageYieldsDefaultsAndRepairedPairs) {
    DeviceImage image;
    // All 0xFF fails every checksum and every complement pair.
    image.fill(0xFF);
    DataBuf buf;
    const auto repairs = buf.loadFromImage(image);
    EXPECT_TRUE(repairs.parameterA && repairs.profile && repairs.fireKey);
    DataBuf defaults;
    defaults.fillAllDefaults();
    for (const auto id : {SectionId::ParameterA, SectionId::Profile, SectionId::FireKey}) {
        EXPECT_TRUE(std::ranges::equal(buf.section(id), defaults.section(id)));
    }
    // The three pairs fall back to their defaults while the id bytes stay 0xFF.
    const std::array<std::uint8_t, 8> b{0x01, 0xFE, 0x01, 0xFE, 0x00, 0xFF, 0xFF, 0xFF};
    EXPECT_TRUE(std::ranges::equal(buf.section(SectionId::ParameterB), b));
    for (const auto id : {SectionId::FireMacroTable, SectionId::YOffsets, SectionId::FireColours}) {
        // Sections without a check keep the bytes as read.
        EXPECT_TRUE(std::ranges::all_of(buf.section(id), [](auto v) { return v == 0xFF; }));
    }
}

TEST(DataBuf, StoreWritesChecksumsAndLeavesOtherBytesAlone) {
    DeviceImage image = factoryImage(1);
    const DeviceImage original = image;
    DataBuf buf;
    ASSERT_FALSE(buf.loadFromImage(image).any());  // factory image 1 is sound
    buf.at(0x002) = 5;                             // change a parameter without fixing its checksum
    buf.storeToImage(image);
    EXPECT_EQ(image[0x002], 5);
    // ParameterA covers image bytes 0 to 47, with its checksum last at 0x02F.
    EXPECT_TRUE(checksumValid(SectionId::ParameterA, std::span(image).subspan(0, 48)));
    for (std::size_t i = 0; i < kImageSize; ++i) {
        // Only the changed byte and the checksum that covers it may differ.
        if (i == 0x002 || i == 0x02F) continue;
        ASSERT_EQ(image[i], original[i]) << "offset " << i;
    }
}
