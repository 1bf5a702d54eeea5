/*
 * Checks the rapid fire section, an 11-byte block copied from factory image 1 at 0x0F0: count and
 * interval each live in one byte, and a setter changes only its byte and the section checksum.
 */
#include <gtest/gtest.h>

#include "config/FactoryImages.h"
#include "config/Sections.h"
#include "fire/RapidFire.h"

namespace kqm::fire {
namespace {

std::array<std::uint8_t, 11> factoryFireKey() {
    const auto image = config::factoryImage(1);
    std::array<std::uint8_t, 11> out{};
    std::copy_n(image.begin() + 0x0F0, 11, out.begin());
    return out;
}

TEST(RapidFire, CountAndIntervalLiveInTheirTwoBytes) {
    auto section = factoryFireKey();
    EXPECT_EQ(fireCount(section), 3);
    EXPECT_EQ(fireInterval(section), 3);

    const auto before = section;
    // A count of 2 is stored as 0x01; below, 1 is raised to 2 and 500 is cut to 127.
    setFireCount(section, 2);
    EXPECT_EQ(section[2], 0x01);
    setFireInterval(section, 300);
    // 300 lands at the byte's top, 0xFF.
    EXPECT_EQ(section[8], 0xFF);
    EXPECT_TRUE(config::checksumValid(config::SectionId::FireKey, section));
    // Every byte other than 2, 8 and 10 keeps its value.
    for (std::size_t i : {0U, 1U, 3U, 4U, 5U, 6U, 7U, 9U}) EXPECT_EQ(section[i], before[i]) << i;

    setFireCount(section, 500);
    EXPECT_EQ(fireCount(section), 127);
    setFireCount(section, 1);
    EXPECT_EQ(fireCount(section), 2);

    std::array<std::uint8_t, 5> wrongSize{};
    // A section of the wrong size is left untouched.
    setFireCount(wrongSize, 5);
    EXPECT_EQ(wrongSize, (std::array<std::uint8_t, 5>{}));
}

}  // namespace
}  // namespace kqm::fire
