#include <gtest/gtest.h>

#include "macros/MacroName.h"

namespace kqm::macros {
namespace {

TEST(MacroName, TextsRoundTripThroughBigEndianUnits) {
    for (const char* text : {"CF_5连发", "LOL_酒桶E闪", "abcdefghijklmnop", "😀x"}) {
        const auto converted = nameFromUtf8(text);
        ASSERT_TRUE(converted.name.has_value()) << text;
        EXPECT_EQ(nameToUtf8(*converted.name), text);
    }
    const auto name = *nameFromUtf8("A连").name;
    EXPECT_EQ(name[0], 0x00);
    EXPECT_EQ(name[1], 0x41);
    EXPECT_EQ(name[2], 0x8F);  // U+8FDE
    EXPECT_EQ(name[3], 0xDE);
    for (std::size_t i = 4; i < kMacroNameSize; ++i) EXPECT_EQ(name[i], 0);
}

TEST(MacroName, BadTextsAreRefusedWithTheirReason) {
    EXPECT_EQ(nameFromUtf8("").error, NameError::Empty);
    EXPECT_EQ(nameFromUtf8("abcdefghijklmnopq").error, NameError::TooLong);
    EXPECT_EQ(nameFromUtf8("😀😀😀😀😀😀😀😀x").error, NameError::TooLong);  // 17 code units
    EXPECT_TRUE(nameFromUtf8("😀😀😀😀😀😀😀😀").name.has_value());          // 16 code units
    for (const char* bad : {"\xC3", "\xE8\xBF", "\xFF", "\xC0\x80", "\xED\xA0\x80"}) {
        EXPECT_EQ(nameFromUtf8(bad).error, NameError::InvalidUtf8);
    }
    EXPECT_EQ(nameFromUtf8(std::string_view("a\0b", 3)).error, NameError::InvalidUtf8);
}

TEST(MacroName, StoredNamesReadUpToTheFirstZeroUnit) {
    MacroName name{};
    EXPECT_TRUE(nameIsEmpty(name));
    EXPECT_EQ(nameToUtf8(name), "");
    name[1] = 'A';
    name[5] = 'B';  // after a zero unit: not part of the name
    EXPECT_EQ(nameToUtf8(name), "A");
    name[2] = 0xD8;  // lone high surrogate, followed by nothing it pairs with
    name[3] = 0x00;
    name[5] = 0x00;
    EXPECT_EQ(nameToUtf8(name), "A\xEF\xBF\xBD");
    MacroName full;
    full.fill(0x41);  // sixteen U+4141 and no terminator
    EXPECT_EQ(nameToUtf8(full).size(), 16U * 3);
}

}  // namespace
}  // namespace kqm::macros
