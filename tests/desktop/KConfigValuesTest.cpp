/*
 * Tests the helpers that turn a KConfig text into a number, a yes/no value or a double, and that
 * resolve escapes. Each table row gives what KConfig's readEntry() makes of that text.
 */
#include "desktop/KConfigValues.h"

#include <gtest/gtest.h>

using namespace kqm::desktop;

// What KConfig's readEntry() makes of a text (the same texts read by kreadconfig5 in KdeClientsTest).
TEST(KConfigValuesTest, TextsAreReadAsKdeReadsThem) {
    // Outer whitespace, a sign and leading zeros are accepted. Fractions, suffixes, hex and
    // full-width digits give nothing. 4294967297 is 2^32+1 and wraps to 1, while a value beyond 64
    // bits gives nothing.
    const struct {
        const char* text;
        std::optional<int> number;
    } numbers[] = {
        {"500", 500}, {"+500", 500}, {" 500 ", 500},    {"\t7\t", 7},
        {"07", 7},    {"-1", -1},    {"5.0", {}},       {"500ms", {}},
        {"", {}},     {"0x190", {}}, {"+-5", {}},       {"- 5", {}},
        {"1e2", {}},  {"４", {}},    {"4294967297", 1}, {"99999999999999999999", {}},
    };
    for (const auto& c : numbers) EXPECT_EQ(kconfigInt(c.text), c.number) << "[" << c.text << "]";

    // Only false, off, no and 0, in any letter case, are no. Anything else is yes, including an
    // empty text and " false", which is not trimmed.
    const struct {
        const char* text;
        bool yes;
    } switches[] = {{"true", true}, {"True", true},   {"on", true},     {"Yes", true},  {"1", true},
                    {"", true},     {"maybe", true},  {"FALSE", false}, {"OFF", false}, {"no", false},
                    {"0", false},   {"falsE", false}, {" false", true}};
    for (const auto& c : switches) EXPECT_EQ(kconfigBool(c.text), c.yes) << "[" << c.text << "]";

    EXPECT_EQ(kconfigDouble(" 0.2 "), 0.2);
    EXPECT_EQ(kconfigDouble("+0.2"), 0.2);
    EXPECT_EQ(kconfigDouble("-1e-1"), -0.1);
    EXPECT_EQ(kconfigDouble("0,2"), std::nullopt);
    EXPECT_EQ(kconfigDouble("fast"), std::nullopt);
}

// A \x without two hex digits after it yields x. \; and \, keep their backslash, and a trailing
// lone backslash stays. In " \s " the plain spaces are trimmed, but the escaped one is kept.
TEST(KConfigValuesTest, EscapesAreResolvedAsKdeResolvesThem) {
    const struct {
        const char* text;
        const char* value;
    } cases[] = {
        {"\\s500", " 500"}, {"a\\tb\\nc\\rd", "a\tb\nc\rd"}, {"\\\\", "\\"}, {"\\x41\\x4a", "AJ"}, {"\\xZZ1", "x1"},
        {"\\x4", "x"},      {"a\\;b\\,c", "a\\;b\\,c"},      {"\\q", "\\"},  {"end\\", "end\\"},   {"plain", "plain"},
        {" \\s ", " "},
    };
    for (const auto& c : cases) EXPECT_EQ(unescapeKConfig(c.text), c.value) << "[" << c.text << "]";
}
