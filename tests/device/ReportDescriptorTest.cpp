#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "device/ReportDescriptor.h"

using namespace kqm::device;

namespace {

std::vector<std::uint8_t> descriptorFile(const std::string& name) {
    std::ifstream in(std::string(KQM_DESCRIPTOR_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

constexpr std::uint32_t usage(std::uint16_t page, std::uint16_t id) { return (std::uint32_t{page} << 16) | id; }

}  // namespace

// Descriptors laid out as real devices have them: each top-level collection with its usage, feature report length and
// ids, the longest length of the interface, and the length the link takes for report id 4.
TEST(ReportDescriptor, CollectionsOfMiceAndKeyboards) {
    struct Case {
        const char* file;
        std::size_t size;
        std::vector<TopLevelCollection> collections;
        std::uint16_t longest;
        std::uint16_t forReportId4;
    };
    const Case cases[] = {
        {"boot-mouse.bin", 50, {{usage(0x01, 0x02), 0, {}}}, 0, 0},
        {"gaming-mouse-config.bin",
         109,
         {{usage(0x01, 0x06), 0, {1}}, {usage(0x0C, 0x01), 0, {2}}, {usage(0xFF00, 0x01), 8, {4}}},
         8,
         8},
        // The configuration collection beside one with a longer feature report: 8, not 33.
        {"gaming-mouse-shared.bin",
         112,
         {{usage(0x01, 0x02), 0, {1}}, {usage(0xFF00, 0x01), 8, {4}}, {usage(0xFF01, 0x02), 33, {5}}},
         33,
         8},
        // No report id 4: the longest feature report stands for the interface.
        {"keyboard-collections.bin",
         136,
         {{usage(0x01, 0x06), 0, {1}},
          {usage(0x0C, 0x01), 0, {2}},
          {usage(0x01, 0x80), 0, {3}},
          {usage(0xFF13, 0x01), 64, {6}}},
         64,
         64},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto bytes = descriptorFile(c.file);
        ASSERT_EQ(bytes.size(), c.size);
        EXPECT_EQ(topLevelCollections(bytes), c.collections);
        EXPECT_EQ(featureReportByteLength(bytes), c.longest);
        EXPECT_EQ(featureReportByteLengthFor(bytes, 4), c.forReportId4);
    }
}

// How items are counted towards their collection.
TEST(ReportDescriptor, CountingRules) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> descriptor;
        std::vector<TopLevelCollection> collections;
    };
    const Case cases[] = {
        // A feature item inside a nested collection belongs to its top-level collection; two feature items of
        // one id add up (8 x 2 + 1 x 4 bits = 3 bytes, plus the id).
        {"nested collection",
         {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x85, 0x04, 0x09, 0x02, 0xA1, 0x02, 0x75,
          0x08, 0x95, 0x02, 0xB1, 0x02, 0xC0, 0x75, 0x01, 0x95, 0x04, 0xB1, 0x02, 0xC0},
         {{usage(0xFF00, 0x01), 4, {4}}}},
        // The same sizes in two collections are counted apart; input-only collections have no feature length.
        {"two collections",
         {0x09, 0x01, 0xA1, 0x01, 0x85, 0x01, 0x75, 0x08, 0x95, 0x03, 0x81, 0x02, 0xC0,
          0x09, 0x02, 0xA1, 0x01, 0x85, 0x02, 0x75, 0x08, 0x95, 0x03, 0xB1, 0x02, 0xC0},
         {{usage(0x00, 0x01), 0, {1}}, {usage(0x00, 0x02), 4, {2}}}},
        // A four-byte usage names its own page; without report ids there is no id byte.
        {"extended usage, no ids",
         {0x0B, 0x01, 0x00, 0x00, 0xFF, 0xA1, 0x01, 0x75, 0x08, 0x95, 0x07, 0xB1, 0x02, 0xC0},
         {{usage(0xFF00, 0x01), 7, {}}}},
        // Items outside every collection form one collection of their own, where the first of them stands.
        {"items outside",
         {0x75, 0x08, 0x95, 0x02, 0xB1, 0x02, 0x09, 0x05, 0xA1, 0x01, 0x81, 0x02, 0xC0, 0xB1, 0x02},
         {{0, 4, {}}, {usage(0x00, 0x05), 0, {}}}},
        // An unclosed collection still counts what it declared before the descriptor ended.
        {"truncated", {0x09, 0x01, 0xA1, 0x01, 0x85, 0x07, 0x75, 0x10, 0x95, 0x02, 0xB1, 0x02, 0x95}, {{1, 5, {7}}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(topLevelCollections(c.descriptor), c.collections) << c.what;
    }
}

TEST(ReportDescriptor, LengthForAReportIdFollowsItsCollection) {
    // Report id 4 is an input report of the first collection (no feature report there); id 9 is nowhere.
    const std::vector<std::uint8_t> descriptor{0x09, 0x01, 0xA1, 0x01, 0x85, 0x04, 0x75, 0x08, 0x95,
                                               0x07, 0x81, 0x02, 0xC0, 0x09, 0x02, 0xA1, 0x01, 0x85,
                                               0x05, 0x75, 0x08, 0x95, 0x0F, 0xB1, 0x02, 0xC0};
    EXPECT_EQ(featureReportByteLengthFor(descriptor, 4), 0);
    EXPECT_EQ(featureReportByteLengthFor(descriptor, 5), 16);
    EXPECT_EQ(featureReportByteLengthFor(descriptor, 9), 16);
    EXPECT_EQ(featureReportByteLengthFor({}, 4), 0);
}
