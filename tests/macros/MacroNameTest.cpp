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

TEST(MacroName, OnlyNamesAsTheEditorWritesThemAreWellFormed) {
    struct Case {
        std::vector<std::uint16_t> units;
        bool wellFormed;
    };
    const std::vector<Case> cases{
        {{'m', '1'}, true},
        {{0x77AC, 0x72D9}, true},                     // two CJK characters
        {{0xD83D, 0xDE00}, true},                     // a surrogate pair
        {std::vector<std::uint16_t>(16, 'x'), true},  // all sixteen units
        {{'m', 0x0009}, false},                       // a control character
        {{'m', 0x0085}, false},
        {{0xD83D, 'x'}, false},  // a lone high surrogate
        {{0xDE00}, false},       // a lone low surrogate
        {{'m', 0xFFFF}, false},
        {{'m', 0x0000, 'x'}, false},  // bytes after the end of the name
    };
    for (const auto& c : cases) {
        MacroName name{};
        for (std::size_t i = 0; i < c.units.size(); ++i) {
            name[2 * i] = static_cast<std::uint8_t>(c.units[i] >> 8);
            name[2 * i + 1] = static_cast<std::uint8_t>(c.units[i] & 0xFF);
        }
        EXPECT_EQ(nameIsWellFormed(name), c.wellFormed) << std::hex << c.units.front() << " " << c.units.size();
    }
    EXPECT_TRUE(nameIsWellFormed(*nameFromUtf8("CF_瞬狙").name));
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
