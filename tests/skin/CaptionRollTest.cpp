#include <gtest/gtest.h>

#include "skin/CaptionRoll.h"

using namespace kqm::skin;

TEST(CaptionRoll, ScrollsLeftWithAGapInsertedOnce) {
    CaptionRoll roll("Apply");
    EXPECT_EQ(roll.tick(), "pply    A");
    EXPECT_EQ(roll.tick(), "ply    Ap");
    for (int i = 3; i <= 10; ++i) (void)roll.tick();  // a full turn of the 9 characters
    EXPECT_EQ(roll.caption(), "pply    A");
    for (int i = 11; i <= 20; ++i) (void)roll.tick();
    // Tick 21 restarts the counter at 2: no second gap, the text only turns on.
    const std::string before(roll.caption());
    EXPECT_EQ(roll.tick(), before.substr(1) + before.substr(0, 1));
    EXPECT_EQ(roll.caption().size(), 9u);
}

TEST(CaptionRoll, MovesWholeCharacters) {
    CaptionRoll roll("左键");
    EXPECT_EQ(roll.tick(), "键    左");
    EXPECT_EQ(roll.tick(), "    左键");
    CaptionRoll empty("");
    EXPECT_EQ(empty.tick(), "");
    CaptionRoll stray("\xE5\xB7");  // cut-off character: its bytes move one at a time
    EXPECT_EQ(stray.tick(), "\xB7    \xE5");
    EXPECT_EQ(firstCharacterLength("\xF0\x9D\x84\x9Ex"), 4u);
}
