/*
 * Checks how numeric field text is corrected. correctNumber gives the text a field shows and the
 * value it holds, maxChars gives the width of an engineer edit, ledCountTextOnExit gives the text
 * to use on leaving, and numberValue reads a text plainly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/NumberRules.h"

namespace kqm::text {
namespace {

using namespace number_rules;

// One typed text, the rule of its field, and the corrected text expected back.
struct NumberCase {
    const NumberRule* rule;
    const char* typed;
    const char* shown;  // what the field shows afterwards
};

// Empty text becomes each rule's default (0, 255 for kIdByte, 100 for kFireInterval, 2 for
// kRapidFireCount). Out-of-range text is clamped to the nearer bound, even when it is far beyond
// an int. kLedCount keeps 1 and 10 but turns 0 and 3 into 4.
TEST(NumberRules, EachFieldCorrectsItsTextOnEveryChange) {
    const std::vector<NumberCase> cases{
        {&kByte, "", "0"},
        {&kByte, "300", "255"},
        {&kByte, "256", "255"},
        {&kByte, "255", "255"},
        {&kByte, "-3", "0"},
        {&kIdByte, "", "255"},
        {&kFireInterval, "", "100"},
        {&kFireInterval, "256", "255"},
        {&kLedStep, "9", "7"},
        {&kLedCount, "3", "4"},
        {&kLedCount, "0", "4"},
        {&kLedCount, "1", "1"},
        {&kLedCount, "14", "13"},
        {&kLedCount, "10", "10"},
        {&kSignedByte, "-", "-"},
        {&kSignedByte, "-200", "-128"},
        {&kSignedByte, "-129", "-128"},
        {&kSignedByte, "-128", "-128"},
        {&kSignedByte, "128", "127"},
        {&kSignedByte, "", "0"},
        {&kSignedByte, "-5", "-5"},
        {&kSignedByte, "99999999999", "127"},
        {&kPauseMs, "", "0"},
        {&kPauseMs, "2041", "2040"},
        {&kPauseMs, "2040", "2040"},
        {&kPauseMs, "99999999999999999999", "2040"},
        {&kFireCount, "12a", "1"},
        {&kRapidFireCount, "", "2"},
        {&kRapidFireCount, "1", "1"},
        {&kRapidFireCount, "128", "127"},
        {&kRepeatValue, "256", "255"},
        {&kRepeatValue, "-", "-"},
        {&kRepeatValue, "-1", "0"},
        {&kRepeatValue, "", "0"},
    };
    // The typed text is streamed so that a failing case names itself.
    for (const auto& c : cases) EXPECT_EQ(correctNumber(c.typed, *c.rule).text, c.shown) << '"' << c.typed << '"';
    // A lone "-" is kept as text for these two rules but holds no value; rule->max tells which
    // rule failed.
    for (const auto* rule : {&kSignedByte, &kRepeatValue})
        EXPECT_FALSE(correctNumber("-", *rule).value.has_value()) << rule->max;
    // For kFireY and kPauseMs a lone "-" reads as 0 instead.
    EXPECT_EQ(correctNumber("-", kFireY).value, 0);
    EXPECT_EQ(correctNumber("-", kPauseMs).value, 0);
}

// The width is the length of the longer bound as text: "-128" gives 4, "255" gives 3.
TEST(NumberRules, EngineerEditsTakeTheCharactersOfTheirWidestBound) {
    EXPECT_EQ(maxChars(kByte), 3);
    EXPECT_EQ(maxChars(kLedStep), 1);
    EXPECT_EQ(maxChars(kLedCount), 2);
    EXPECT_EQ(maxChars(kSignedByte), 4);
}

// Only a text needing change gets one back: "1" becomes "4", and "12" gets none. numberValue reads
// empty text as 0 but refuses a lone sign or a plus sign.
TEST(NumberRules, EngineerEditsOnLeavingAndTheirValues) {
    EXPECT_EQ(ledCountTextOnExit("1"), std::string("4"));
    EXPECT_FALSE(ledCountTextOnExit("12").has_value());
    EXPECT_EQ(numberValue(""), 0);
    EXPECT_EQ(numberValue("-7"), -7);
    EXPECT_FALSE(numberValue("-").has_value());
    EXPECT_FALSE(numberValue("+4").has_value());
}

}  // namespace
}  // namespace kqm::text
