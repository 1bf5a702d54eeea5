/*
 * Checks how a four-slot macro area is split into slots and joined back. read parses the bytes,
 * clears each slot whose content fails its checksum, and reports which slots it cleared. join
 * rebuilds the bytes from the slots.
 */
#include <gtest/gtest.h>

#include "macros/DefaultMacroLibrary.h"
#include "macros/MacroArea.h"

namespace kqm::macros {
namespace {

// Slots count from 1 and library entries from 0, so slot k holds entry k - 1.
std::array<std::uint8_t, kMacroAreaSize> areaWithFourMacros() {
    const auto library = defaultMacroLibrary();
    MacroArea area;
    for (int k = 1; k <= 4; ++k) area.slot(k) = library.entry(k - 1);
    return area.join();
}

TEST(MacroArea, ReadSplitsAndJoinGivesTheSameBytes) {
    const auto bytes = areaWithFourMacros();
    MacroArea area;
    // No slot was cleared, so all four flags are false.
    EXPECT_EQ(area.read(bytes), (std::array<bool, 4>{}));
    EXPECT_EQ(area.join(), bytes);
    EXPECT_EQ(area.nameList()[0], "CF_5连发");
    EXPECT_EQ(area.nameList()[3], "CF_瞬狙");
    EXPECT_EQ(area.slot(2).content, defaultMacroLibrary().entry(1).content);
}

TEST(MacroArea, AContentWithAWrongChecksumIsClearedAndItsNameKept) {
    auto bytes = areaWithFourMacros();
    // Slot 2 begins at kSlotSize and its content 32 bytes further on, so one flipped bit here
    // breaks only slot 2's checksum.
    bytes[kSlotSize + 32 + 5] ^= 0x01;  // an event byte of slot 2
    MacroArea area;
    EXPECT_EQ(area.read(bytes), (std::array<bool, 4>{false, true, false, false}));
    EXPECT_EQ(area.slot(2).content, MacroContent{});
    EXPECT_EQ(area.nameList()[1], "CF_21切枪");
    EXPECT_NE(area.slot(3).content, MacroContent{});
}

TEST(MacroArea, DamagedLengthsAndEmptySlotsAreClearedWithoutReadingPastTheSlot) {
    std::array<std::uint8_t, kMacroAreaSize> bytes{};
    // Slot 4 claims L = 223: its checksum would lie past the area.
    bytes[3 * kSlotSize + 32 + 1] = 223;
    bytes[3 * kSlotSize + 32 + 2] = 0xA1;
    MacroArea area;
    const auto cleared = area.read(bytes);
    EXPECT_EQ(cleared, (std::array<bool, 4>{true, true, true, true}));  // an all-zero content fails too
    EXPECT_EQ(area.slot(4).content, MacroContent{});
    // Cleared slots keep their names; here all four were empty to begin with.
    EXPECT_EQ(area.nameList(), (std::array<std::string, 4>{}));
}

}  // namespace
}  // namespace kqm::macros
