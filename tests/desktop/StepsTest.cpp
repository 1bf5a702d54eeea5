/*
 * Checks the conversions between stored values and the eleven steps of speed, double-click time
 * and wheel lines, which lamps of a step row are lit, and how stored numbers parse. Each value
 * written for a step must read back as that same step.
 */
#include "desktop/Steps.h"

#include <gtest/gtest.h>

#include "desktop/StoredText.h"

using namespace kqm::desktop;

// Speed has no bands: only the table's exact values give a step, such as 4 for step 3, while 3 and
// 11 fall between them.
TEST(StepsTest, SpeedMatchesOnlyTheTableValues) {
    const struct {
        int value;
        int step;
    } cases[] = {{1, 1},        {2, 2},       {4, 3},       {10, 6},       {18, 10},     {20, 11},
                 {11, kNoStep}, {3, kNoStep}, {0, kNoStep}, {21, kNoStep}, {-1, kNoStep}};
    for (const auto& c : cases) EXPECT_EQ(speedStepOf(c.value), c.step) << c.value;
}

// Each band ends at its step's value. So 900 is step 1, 899 down to 830 is step 2, and 269 down to
// 100 is step 11; above 900 or under 100 there is no step.
TEST(StepsTest, DoubleClickTimesFallIntoBands) {
    const struct {
        int ms;
        int step;
    } cases[] = {
        {950, kNoStep}, {901, kNoStep}, {900, 1},     {899, 2},      {830, 2},  {829, 3},  {760, 3},
        {690, 4},       {620, 5},       {550, 6},     {549, 7},      {500, 7},  {480, 7},  {479, 8},
        {410, 8},       {400, 9},       {340, 9},     {339, 10},     {270, 10}, {269, 11}, {200, 11},
        {100, 11},      {99, kNoStep},  {0, kNoStep}, {-1, kNoStep},
    };
    for (const auto& c : cases) EXPECT_EQ(doubleClickStepOf(c.ms), c.step) << c.ms << " ms";
}

// -1 is the one-screen step, 1 to 11 lines are their own step, and 0, 12 and -2 have none.
TEST(StepsTest, WheelLinesAndOneScreen) {
    const struct {
        int lines;
        int step;
    } cases[] = {{-1, kOneScreenStep}, {0, kNoStep},  {1, 1},       {3, 3}, {11, 11},
                 {12, kNoStep},        {20, kNoStep}, {-2, kNoStep}};
    for (const auto& c : cases) EXPECT_EQ(wheelStepOf(c.lines), c.step) << c.lines;
}

// Every step writes a value that reads back as the same step, so a click survives the next read.
TEST(StepsTest, EveryStepReadsBackAsItself) {
    for (int step = 1; step <= kStepCount; ++step) {
        EXPECT_EQ(speedStepOf(speedOfStep(step)), step);
        EXPECT_EQ(doubleClickStepOf(doubleClickOfStep(step)), step);
        EXPECT_EQ(wheelStepOf(wheelLinesOfStep(step)), step);
    }
    EXPECT_EQ(speedOfStep(3), 4);
    EXPECT_EQ(doubleClickOfStep(7), 480);
    EXPECT_EQ(wheelLinesOfStep(11), 11);
}

// Single style lights the chosen step only, and bar style lights every step up to it. No step and
// the one-screen step light none.
TEST(StepsTest, LitStepsFollowTheStyle) {
    const struct {
        int chosen;
        bool single;
        const char* lit;  ///< steps 1..11, '#' lit
    } cases[] = {
        {4, true, "...#......."},
        {4, false, "####......."},
        {11, true, "..........#"},
        {1, false, "#.........."},
        {kNoStep, true, "..........."},
        {kNoStep, false, "..........."},
        {kOneScreenStep, false, "..........."},
    };
    for (const auto& c : cases) {
        std::string row;
        for (int step = 1; step <= kStepCount; ++step) row += stepLit(c.chosen, step, c.single) ? '#' : '.';
        EXPECT_EQ(row, c.lit) << "chosen " << c.chosen << (c.single ? " single" : " bar");
    }
}

// Surrounding spaces are allowed. A plus sign, hex, a fraction, a unit or a value beyond int are
// refused.
TEST(StoredTextTest, OnlyDecimalNumbersAreNumbers) {
    const struct {
        const char* text;
        std::optional<int> value;
    } cases[] = {
        {"10", 10},
        {"-1", -1},
        {" 900 ", 900},
        {"0", 0},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"12ms", std::nullopt},
        {"0x10", std::nullopt},
        {"1.5", std::nullopt},
        {"+5", std::nullopt},
        {"--1", std::nullopt},
        {"99999999999", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseStoredNumber(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(storedText(-1), "-1");
    EXPECT_EQ(storedText(830), "830");
}
