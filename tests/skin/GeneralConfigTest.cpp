/*
 * Checks how the general settings are read from config text: the built-in resource, a complete
 * [org] section, clamped counts, flags that count only at exactly 1, and missing or non-integer
 * keys that are reported and fall back to the defaults. Each case goes through parseConfigText and
 * then readGeneralConfig, so parsing and reading are tested together.
 */
#include <gtest/gtest.h>

#include "skin/ConfigText.h"
#include "skin/GeneralConfig.h"

using namespace kqm::skin;

namespace {
// Puts the [org] header and a CRLF in front of the body, so a test only writes key lines; the last
// test shows that keys under another section are not read.
GeneralConfigLoad readOrg(const std::string& body) { return readGeneralConfig(parseConfigText("[org]\r\n" + body)); }

// Joins the description of every problem with "; ", so a failed expectation prints everything that
// went wrong.
std::string describeAll(const std::vector<KeyProblem>& problems) {
    std::string out;
    for (const auto& p : problems) out += describe(p) + "; ";
    return out;
}

// Each key gets a value that differs from its built-in default, so a key that is not read shows up
// as a default. Path ends in a backslash, and the test appends a file name straight to it.
const char* const kComplete =
    "Web_Enable=1\r\nWeb=https://example.org/\r\nWeb_X=10\r\nWeb_Y=20\r\nRev_Manu_ID=18\r\nRev_Pro_ID=52\r\n"
    "Path=D:\\macros\\\r\nTR_Enable=1\r\nGD_Enable=0\r\nDPILED_Status=0\r\nGun6_Num=1\r\nGun7_Num=2\r\n"
    "Num_Order=1\r\nEngineer_Enable=1\r\n";
}  // namespace

// The built-in resource must parse with no problems and equal a default-constructed GeneralConfig;
// the field checks below spell out those defaults.
TEST(GeneralConfig, BuiltInResourceHoldsTheBuiltInValues) {
    const auto load = loadGeneralConfig();
    EXPECT_TRUE(load.ok()) << describeAll(load.problems);
    EXPECT_EQ(load.config, GeneralConfig{});
    const auto& c = load.config;
    EXPECT_FALSE(c.webOpensAddress());
    EXPECT_EQ(c.web, "https://example.com/kqm2710");
    EXPECT_EQ(c.webX, 50);
    EXPECT_EQ(c.webY, 8480);
    EXPECT_EQ(c.revManuId, 0);
    EXPECT_EQ(c.revProId, 0);
    EXPECT_EQ(c.path, "");
    EXPECT_FALSE(c.rollsLabelText());
    EXPECT_TRUE(c.offersGunFunctions());
    EXPECT_TRUE(c.singleStepStyle());
    EXPECT_EQ(c.gun6Num, 2);
    EXPECT_EQ(c.gun7Num, 3);
    EXPECT_FALSE(c.reversedLedNumbers());
    EXPECT_FALSE(c.showsEngineerButton());
}

TEST(GeneralConfig, EveryKeyIsRead) {
    const auto load = readOrg(kComplete);
    EXPECT_TRUE(load.ok()) << describeAll(load.problems);
    const auto& c = load.config;
    EXPECT_TRUE(c.webOpensAddress());
    EXPECT_EQ(c.web, "https://example.org/");
    EXPECT_EQ(c.webX, 10);
    EXPECT_EQ(c.webY, 20);
    EXPECT_EQ(c.revManuId, 18);
    EXPECT_EQ(c.revProId, 52);
    // Path is kept exactly as written, trailing separator included, so appending a file name gives
    // a full path.
    EXPECT_EQ(c.path + "KQM2710-Macro.bin", "D:\\macros\\KQM2710-Macro.bin");
    EXPECT_TRUE(c.rollsLabelText());
    // GD_Enable=0 and DPILED_Status=0 invert the built-in values of these two flags, which are
    // both true by default.
    EXPECT_FALSE(c.offersGunFunctions());
    EXPECT_FALSE(c.singleStepStyle());
    EXPECT_EQ(c.gun6Num, 1);
    EXPECT_EQ(c.gun7Num, 2);
    EXPECT_TRUE(c.showsEngineerButton());
    EXPECT_TRUE(c.reversedLedNumbers());
}

TEST(GeneralConfig, ClampsAndFlags) {
    // Each case pairs one key line with the int member it sets, given as a pointer to member, and
    // the value expected after reading.
    struct Case {
        const char* line;
        int GeneralConfig::*member;
        int expected;
    };
    // Gun6_Num is held to 1..2, Gun7_Num to 1..3 and Num_Order to 0..1, and out-of-range values
    // move to the nearest end: 0 and -4 become 1, and 5 becomes 2 or 3. Web_Y and Rev_Manu_ID are
    // taken unchanged, even when negative or above 255.
    const Case cases[] = {
        {"Gun6_Num=0", &GeneralConfig::gun6Num, 1},   {"Gun6_Num=-4", &GeneralConfig::gun6Num, 1},
        {"Gun6_Num=5", &GeneralConfig::gun6Num, 2},   {"Gun7_Num=5", &GeneralConfig::gun7Num, 3},
        {"Gun7_Num=0", &GeneralConfig::gun7Num, 1},   {"Gun7_Num=2", &GeneralConfig::gun7Num, 2},
        {"Num_Order=2", &GeneralConfig::numOrder, 1}, {"Num_Order=-1", &GeneralConfig::numOrder, 0},
        {"Web_Y=-30", &GeneralConfig::webY, -30},     {"Rev_Manu_ID=300", &GeneralConfig::revManuId, 300},
    };
    for (const auto& c : cases) {
        // Each line is read on its own, so every other key is missing; those problems are not
        // checked here, only the one member is.
        const auto load = readOrg(c.line);
        EXPECT_EQ(load.config.*c.member, c.expected) << c.line;
    }
    // Flags count only when exactly 1.
    EXPECT_FALSE(readOrg("GD_Enable=2").config.offersGunFunctions());
    EXPECT_FALSE(readOrg("DPILED_Status=2").config.singleStepStyle());
    EXPECT_FALSE(readOrg("Web_Enable=-1").config.webOpensAddress());
}

TEST(GeneralConfig, MissingAndNonIntegerKeysAreReportedAndFallBack) {
    std::string body = kComplete;
    // Replaces the first occurrence of from; each from string used below must be present in body.
    const auto replace = [&body](const std::string& from, const std::string& to) {
        body.replace(body.find(from), from.size(), to);
    };
    replace("Gun7_Num=2", "Gun7_Num=two");
    replace("Web_X=10\r\n", "");
    replace("Path=D:\\macros\\\r\n", "");
    const auto load = readOrg(body);
    // Problems come in the order the reader asks for keys (Web_X, then Gun7_Num, then Path), not
    // in the order of the edits above. A non-integer problem carries the text that was found.
    const std::vector<KeyProblem> expected = {
        {"Web_X", KeyProblemKind::Missing, ""},
        {"Gun7_Num", KeyProblemKind::NotInteger, "two"},
        {"Path", KeyProblemKind::Missing, ""},
    };
    EXPECT_EQ(load.problems, expected) << describeAll(load.problems);
    // Each key that has a problem falls back to its built-in value (Web_X 50, Gun7_Num 3, empty
    // Path), while an untouched key such as Web_Y keeps its value from the text.
    EXPECT_EQ(load.config.webX, 50);
    EXPECT_EQ(load.config.gun7Num, 3);
    EXPECT_EQ(load.config.path, "");
    EXPECT_EQ(load.config.webY, 20);

    // With no [org] section all 14 keys are reported missing, even though Gun6_Num appears under
    // another section, and the result equals the defaults.
    const auto none = readGeneralConfig(parseConfigText("[other]\r\nGun6_Num=1\r\n"));
    EXPECT_EQ(none.problems.size(), 14u) << describeAll(none.problems);
    EXPECT_EQ(none.config, GeneralConfig{});
}
