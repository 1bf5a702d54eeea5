/*
 * Checks texts composed from the built-in language tables, where lookup 3 gives English and lookup
 * 1 gives Chinese. labelOfMenuEntry drops a menu entry's first three characters, counting each
 * multi-byte character as one. The option-text helpers add leading blanks.
 */
#include <gtest/gtest.h>

#include "skin/ComposedTexts.h"
#include "skin/LanguageTables.h"

using namespace kqm::skin;

TEST(ComposedTexts, MenuEntriesAndOptionLabels) {
    const auto tables = LanguageTables::builtIn();
    const auto english = tables.textLookup(3);
    const auto chinese = tables.textLookup(1);
    EXPECT_EQ(menuEntryText(english, "Str210"), " * Left Key");
    EXPECT_EQ(labelOfMenuEntry(menuEntryText(english, "Str210")), "Left Key");
    EXPECT_EQ(labelOfMenuEntry(menuEntryText(chinese, "Str211")), "右键");
    EXPECT_EQ(labelOfMenuEntry("·*右键"), "键");  // three characters, not three bytes
    EXPECT_EQ(labelOfMenuEntry(" *"), "");
    EXPECT_EQ(modeSwitchOptionText(english, "Str701"), "     Press 'CPI' 3s Switch Office/Gaming Mode");
    EXPECT_EQ(insertDelayOptionText(english, "Str414"), "       Record Delay");
    EXPECT_EQ(fireOptionText(english, "Str437"), "      Release Key for Continue");
}
