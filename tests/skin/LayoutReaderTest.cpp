/*
 * Tests the layout reader and the layout key list against config text parsed from a CRLF fixture.
 * A LayoutReader is built from a parsed document and a section name, and the letter case of that
 * name does not matter. It returns the value of each key asked for, or a fallback. Each missing,
 * non-integer or out-of-range key is recorded as a KeyProblem, in the order the test asks for the
 * keys. The key list tests check its size, its uniqueness under ASCII case folding, its order, and
 * that checkLayoutKeys names every key that is broken.
 */
#include <gtest/gtest.h>

#include <set>

#include "skin/AsciiText.h"
#include "skin/ConfigText.h"
#include "skin/LayoutKeys.h"
#include "skin/LayoutReader.h"

using namespace kqm::skin;

namespace {
// Joins every problem's describe() text with "; " so that a failing expectation prints the whole
// list.
std::string describeAll(const std::vector<KeyProblem>& problems) {
    std::string out;
    for (const auto& p : problems) out += describe(p) + "; ";
    return out;
}

// Each value is picked to reach one case: G=300 and B=-1 are outside the colour range, Key2_X is
// not an integer, Key2_Y is absent, and both Btn_A8 and Btn_A5 have an Enable value other than 1.
const char* const kFixture =
    "[org2]\r\n"
    "Size_A=11\r\n"
    "Color_D_Back_R=10\r\nColor_D_Back_G=300\r\nColor_D_Back_B=-1\r\n"
    "Btn_A1_Enable=1\r\nBtn_A1_X=100\r\nBtn_A1_Y=200\r\n"
    "Btn_A8_Enable=0\r\n"                              // hidden: its position keys are absent
    "Btn_A5_Enable=2\r\nBtn_A5_X=7\r\nBtn_A5_Y=8\r\n"  // anything but 1 hides
    "Key2_X=abc\r\n"
    "Spd_X=150\r\nSpd_Y=40\r\nSpd_D=0\r\n"
    "PCMacroName_H=180\r\n";
}  // namespace

TEST(LayoutReader, ControlKeys) {
    const auto doc = parseConfigText(kFixture);
    // "ORG2" still finds the [org2] section. The problem list checked below stays empty only
    // because every key this test asks for is present and valid.
    LayoutReader layout(doc, "ORG2");
    EXPECT_EQ(layout.fontSize('A'), 11);
    EXPECT_EQ(layout.pointSize('A'), 11);
    EXPECT_EQ(layout.enabledPosition("Btn_A1"), (LayoutPoint{100, 200}));
    // A hidden button gives nullopt without reading its X and Y keys. The empty problem list below
    // shows that Btn_A8's absent position keys are never reported.
    EXPECT_EQ(layout.enabledPosition("Btn_A8"), std::nullopt);
    EXPECT_EQ(layout.enabledPosition("Btn_A5"), std::nullopt);
    EXPECT_EQ(layout.value("PCMacroName", "H"), 180);
    EXPECT_TRUE(layout.problems().empty()) << describeAll(layout.problems());

    // Reads Spd_X, Spd_Y and Spd_D into one StepRow.
    const StepRow row = layout.stepRow("Spd");
    EXPECT_EQ(row, (StepRow{{150, 40}, 0}));
    // These results fit left = X + (n - 1) * (width + D). With D=0, step 11 is 150 + 10*23 = 380.
    // With D=3, step 2 is 150 + 1*(23+3) = 176.
    EXPECT_EQ(row.pictureLeft(1, 23), 150);
    EXPECT_EQ(row.pictureLeft(11, 23), 380);
    EXPECT_EQ(row.pictureLeft(11, 23) + 4, 384);  // its number label
    EXPECT_EQ((StepRow{{150, 40}, 3}).pictureLeft(2, 23), 176);
}

TEST(LayoutReader, MissingNonIntegerAndOutOfRangeKeysAreNamed) {
    const auto doc = parseConfigText(kFixture);
    LayoutReader layout(doc, "org2");
    // Out-of-range parts are clamped (300 to 255, -1 to 0), and each is still recorded as
    // OutOfRange with its raw text.
    EXPECT_EQ(layout.color("Color_D_Back"), (LayoutColor{10, 255, 0}));
    // A non-integer X and a missing Y both read as 0, so this one call records two problems.
    EXPECT_EQ(layout.position("Key2"), (LayoutPoint{0, 0}));
    // The caller's default is returned for a missing key, yet the key is still recorded as
    // Missing.
    EXPECT_EQ(layout.value("MacroNameHeight", 18), 18);
    // A missing Enable key reads as disabled and is recorded.
    EXPECT_FALSE(layout.enabled("Key9"));
    const std::vector<KeyProblem> expected = {
        {"Color_D_Back_G", KeyProblemKind::OutOfRange, "300"}, {"Color_D_Back_B", KeyProblemKind::OutOfRange, "-1"},
        {"Key2_X", KeyProblemKind::NotInteger, "abc"},         {"Key2_Y", KeyProblemKind::Missing, ""},
        {"MacroNameHeight", KeyProblemKind::Missing, ""},      {"Key9_Enable", KeyProblemKind::Missing, ""},
    };
    EXPECT_EQ(layout.problems(), expected) << describeAll(layout.problems());
    EXPECT_EQ(describe(expected[2]), "Key2_X: not an integer (\"abc\")");

    // The fixture has no [org3] section, so every key read through this reader is missing.
    LayoutReader wrongSection(doc, "org3");
    EXPECT_EQ(wrongSection.pointSize('A'), LayoutReader::kDefaultPointSize);  // a missing size draws at 10
    EXPECT_EQ(wrongSection.problems(), (std::vector<KeyProblem>{{"Size_A", KeyProblemKind::Missing, ""}}));
}

// The names are folded to lower case in a set, so two names that differ only in letter case count
// as a duplicate.
TEST(LayoutKeys, The489KeysInFileOrder) {
    const auto& names = layoutKeyNames();
    ASSERT_EQ(names.size(), 489u);
    std::set<std::string> folded;
    for (const auto& n : names) folded.insert(toLowerAscii(n));
    EXPECT_EQ(folded.size(), names.size()) << "a key appears twice";
    EXPECT_EQ(names.front(), "Size_A");
    EXPECT_EQ(names[4], "Btn_A1_Enable");
    EXPECT_EQ(names.back(), "NorLED_Close_Y");
    // Returns names.size() for an absent key, so the EXPECT_LT below tests presence. std::find
    // compares case-sensitively.
    const auto indexOf = [&names](std::string_view key) {
        return static_cast<std::size_t>(std::find(names.begin(), names.end(), key) - names.begin());
    };
    const char* const present[] = {"Status_W",
                                   "Btn_Space_F",
                                   "Btn_Space_B",
                                   "Key9_Enable",
                                   "ComboKey3_Y",
                                   "O_L_W",
                                   "Color_D_notSelected_B",
                                   "DPI1_Check_X",
                                   "DPI7_Color_Y",
                                   "AIMKey_Steps_D",
                                   "MCULEDMode7_Y",
                                   "MCULEDNum_D",
                                   "MacroNameHeight",
                                   "InsertRecDelay_H",
                                   "FireY3_Offset_Y",
                                   "GunMode5_X",
                                   "AKC_W",
                                   "MK_W_Y",
                                   "MNC_W",
                                   "NorLED_Tte_X"};
    for (const char* key : present) EXPECT_LT(indexOf(key), names.size()) << key;
    // Within a numbered family each member's keys come together.
    EXPECT_EQ(indexOf("Key1_X") + 1, indexOf("Key1_Y"));
    EXPECT_EQ(indexOf("Key1_Y") + 1, indexOf("Key2_Enable"));
    EXPECT_EQ(indexOf("RKFS1_Y") + 1, indexOf("RKFS2_X"));
    EXPECT_EQ(indexOf("DPI1_Color_Y") + 1, indexOf("DPI2_Check_X"));
    // Families keep file order rather than numeric order: B11 comes before B6.
    EXPECT_LT(indexOf("Btn_B11_Y"), indexOf("Btn_B6_Enable"));
    EXPECT_EQ(indexOf("Btn_A4_Y") + 1, indexOf("Status_X"));
    // Section names are lower case and resource names upper case, as the shell uses them.
    EXPECT_EQ(layoutSectionName(2), "org2");
    EXPECT_EQ(layoutResourceName(3), "ORG3");
}

TEST(LayoutKeys, CheckNamesEveryBrokenKey) {
    std::string text = "[org1]\r\n";
    // A text holding every key with the value 1 must produce no problems at all.
    for (const auto& n : layoutKeyNames()) text += n + "=1\r\n";
    EXPECT_TRUE(checkLayoutKeys(parseConfigText(text), "org1").empty());

    const auto remove = [&text](const std::string& line) { text.erase(text.find(line), line.size()); };
    remove("DPI4_Steps_D=1\r\n");
    // An empty value counts as NotInteger with empty text, not as Missing.
    text.replace(text.find("MNC_W=1"), 7, "MNC_W=");
    text.replace(text.find("Size_K=1"), 8, "Size_K=1.5");
    const std::vector<KeyProblem> expected = {
        {"DPI4_Steps_D", KeyProblemKind::Missing, ""},
        {"Size_K", KeyProblemKind::NotInteger, "1.5"},
        {"MNC_W", KeyProblemKind::NotInteger, ""},
    };
    const auto problems = checkLayoutKeys(parseConfigText(text), "org1");
    EXPECT_EQ(problems, expected) << describeAll(problems);
    // With the wrong section, every one of the 489 keys is reported.
    EXPECT_EQ(checkLayoutKeys(parseConfigText(text), "org2").size(), 489u);
}
