/*
 * Checks the built-in factory images. Each image loads with no section repaired and stores back
 * byte for byte, and each fire macro record carries a valid checksum. The images differ only in
 * the key mode pair, and withBuiltInDefaults resets the checksummed sections while keeping the
 * mark and the bytes outside them. The at helper gives a read-only window into an image, so ranges
 * can be checked with std::ranges algorithms.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "config/DataBuf.h"
#include "config/FactoryImages.h"

using namespace kqm::config;

namespace {
// Returns size bytes starting at offset; offset plus size must stay within the image, as subspan
// requires.
std::span<const std::uint8_t> at(const DeviceImage& image, std::size_t offset, std::size_t size) {
    return std::span<const std::uint8_t>(image).subspan(offset, size);
}
}  // namespace

TEST(FactoryImages, ChecksumsValidAndNothingRepaired) {
    for (int n = 1; n <= kFactoryImageCount; ++n) {
        SCOPED_TRACE(n);
        const auto image = factoryImage(n);
        DataBuf buf;
        // A set repair flag would mean a factory image fails its own checksums or complement
        // pairs.
        EXPECT_FALSE(buf.loadFromImage(image).any());
        DeviceImage back = image;
        // Storing writes the checksums afresh, so an equal image shows the stored checksums
        // already matched.
        buf.storeToImage(back);
        EXPECT_EQ(back, image);
        for (std::size_t k = 0; k < 10; ++k) {  // every fire macro record: count byte, body, checksum
            // Records sit 24 bytes apart from 0x500, so record 3 (k = 2) starts at 0x530. Byte 1
            // is the count, and the checksum byte follows at 1 + count, covering the count byte
            // and the body.
            const auto record = at(image, 0x500 + 24 * k, 24);
            const std::size_t length = record[1];
            EXPECT_EQ(sectionChecksum(record.subspan(1, length)), record[1 + length]) << "record " << k + 1;
        }
    }
}

TEST(FactoryImages, DifferOnlyInKeyModeAndFireRecords) {
    const auto one = factoryImage(1), two = factoryImage(2), three = factoryImage(3);
    // Within the first 256 bytes only the key mode pair 0x034/0x035 may differ; in image 1 it is
    // 0x00/0xFF, each byte the other's complement.
    for (std::size_t i = 0; i < 0x100; ++i) {
        if (i == 0x034 || i == 0x035) continue;
        ASSERT_EQ(one[i], two[i]) << i;
        ASSERT_EQ(one[i], three[i]) << i;
    }
    EXPECT_EQ(one[0x034], 0x00);
    EXPECT_EQ(one[0x035], 0xFF);
    EXPECT_EQ(two[0x034], 0x80);
    EXPECT_EQ(three[0x035], 0x7F);
    for (const auto* image : {&one, &two, &three}) {
        // Bytes 0x100..0x4FF and 0x600..0x7FF are zero in every image, 0x5F0..0x5FF is 0xFF, and
        // 0x07F holds the mark 0x98 that loadProfile looks for.
        EXPECT_TRUE(std::ranges::all_of(at(*image, 0x100, 1024), [](auto v) { return v == 0; }));
        EXPECT_TRUE(std::ranges::all_of(at(*image, 0x600, 512), [](auto v) { return v == 0; }));
        EXPECT_TRUE(std::ranges::all_of(at(*image, 0x5F0, 16), [](auto v) { return v == 0xFF; }));
        EXPECT_EQ((*image)[0x07F], 0x98);
    }
    EXPECT_EQ(expectedIds(), (StoredIds{0xFF, 0xFF}));
    // Image numbers start at 1; 0 and 4 are both out of range.
    EXPECT_THROW((void)factoryImage(0), std::out_of_range);
    EXPECT_THROW((void)factoryImage(4), std::out_of_range);
}

TEST(FactoryImages, BuiltInDefaultsKeepBytesOutsideTheSections) {
    DeviceImage current = factoryImage(2);
    current[0x150] = 0x42;  // a macro byte
    current[0x600] = 0x17;  // reserved
    const auto restored = withBuiltInDefaults(current);
    EXPECT_EQ(restored[0x07F], 0x98);
    EXPECT_EQ(restored[0x07E], current[0x07E]);
    EXPECT_EQ(restored[0x002], 4);
    EXPECT_EQ(restored[0x034], 0x00);  // back to key mode 1
    EXPECT_EQ(restored[0x150], 0x00);
    EXPECT_EQ(restored[0x600], 0x17);
    // The whole fire record area 0x500..0x5EF is cleared, which is why the macro byte at 0x150 is
    // back to zero while the reserved 0x600 keeps 0x17.
    EXPECT_TRUE(std::ranges::all_of(at(restored, 0x500, 240), [](auto v) { return v == 0; }));
    EXPECT_TRUE(std::ranges::all_of(at(restored, 0x5F0, 16), [](auto v) { return v == 0xFF; }));
    DataBuf buf;
    EXPECT_FALSE(buf.loadFromImage(restored).any());
}
