#include "desktop/KConfigText.h"

#include <gtest/gtest.h>

using namespace kqm::desktop;

namespace {

constexpr const char* kGlobals =
    "[General]\n"
    "ColorScheme=BreezeDark\n"
    "\n"
    "[KDE]\n"
    "# the user's own comment\n"
    "SingleClick=false\n"
    "WheelScrollLines = 5\n"
    "WheelScrollLines[de]=9\n"
    "\n"
    "[Libinput][1133][49291][Logitech Mouse]\n"
    "PointerAcceleration=0.4\n";

}  // namespace

TEST(KConfigTextTest, ReadsEntriesOfTheirOwnGroup) {
    const auto config = KConfigText::parse(kGlobals);
    EXPECT_EQ(config.value("KDE", "WheelScrollLines"), "5");
    EXPECT_EQ(config.value("KDE", "SingleClick"), "false");
    EXPECT_EQ(config.value("General", "WheelScrollLines"), std::nullopt);
    EXPECT_EQ(config.value("KDE", "DoubleClickInterval"), std::nullopt);
    EXPECT_EQ(config.value("Libinput][1133][49291][Logitech Mouse", "PointerAcceleration"), "0.4");
    EXPECT_EQ(config.text(), kGlobals) << "an unchanged text is written back as it was";
}

TEST(KConfigTextTest, SetKeepsEveryOtherLine) {
    const struct {
        const char* what;
        const char* group;
        const char* key;
        const char* value;
        const char* expected;
    } cases[] = {
        {"replaced in place", "KDE", "WheelScrollLines", "3",
         "[General]\nColorScheme=BreezeDark\n\n[KDE]\n# the user's own comment\nSingleClick=false\n"
         "WheelScrollLines=3\nWheelScrollLines[de]=9\n\n[Libinput][1133][49291][Logitech Mouse]\n"
         "PointerAcceleration=0.4\n"},
        {"added at the end of its group", "KDE", "DoubleClickInterval", "340",
         "[General]\nColorScheme=BreezeDark\n\n[KDE]\n# the user's own comment\nSingleClick=false\n"
         "WheelScrollLines = 5\nWheelScrollLines[de]=9\nDoubleClickInterval=340\n\n"
         "[Libinput][1133][49291][Logitech Mouse]\nPointerAcceleration=0.4\n"},
        {"new group at the end", "Mouse", "XLbInptAccelProfileFlat", "true",
         "[General]\nColorScheme=BreezeDark\n\n[KDE]\n# the user's own comment\nSingleClick=false\n"
         "WheelScrollLines = 5\nWheelScrollLines[de]=9\n\n[Libinput][1133][49291][Logitech Mouse]\n"
         "PointerAcceleration=0.4\n\n[Mouse]\nXLbInptAccelProfileFlat=true\n"},
    };
    for (const auto& c : cases) {
        auto config = KConfigText::parse(kGlobals);
        config.set(c.group, c.key, c.value);
        EXPECT_EQ(config.text(), c.expected) << c.what;
        EXPECT_EQ(KConfigText::parse(config.text()).value(c.group, c.key), c.value) << c.what;
    }
    auto empty = KConfigText::parse("");
    empty.set("KDE", "WheelScrollLines", "7");
    EXPECT_EQ(empty.text(), "[KDE]\nWheelScrollLines=7\n");
}

TEST(KConfigTextTest, LaterEntriesCountAndRepeatedGroupsJoin) {
    auto config = KConfigText::parse("[KDE]\nWheelScrollLines=2\n[Other]\nA=1\n[KDE]\nWheelScrollLines=8\n");
    EXPECT_EQ(config.value("KDE", "WheelScrollLines"), "8");
    config.set("KDE", "WheelScrollLines", "4");
    EXPECT_EQ(config.text(), "[KDE]\nWheelScrollLines=2\n[Other]\nA=1\n[KDE]\nWheelScrollLines=4\n");
}

TEST(KConfigTextTest, LocksOfFileGroupAndEntry) {
    const struct {
        const char* text;
        bool locked;
    } cases[] = {
        {"[KDE]\nWheelScrollLines=3\n", false},     {"[KDE]\nWheelScrollLines[$i]=3\n", true},
        {"[KDE][$i]\nWheelScrollLines=3\n", true},  {"[$i]\n[KDE]\nWheelScrollLines=3\n", true},
        {"[KDE]\nWheelScrollLines[$e]=3\n", false}, {"[Other][$i]\n[KDE]\nWheelScrollLines=3\n", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KConfigText::parse(c.text).locked("KDE", "WheelScrollLines"), c.locked) << c.text;
    EXPECT_EQ(KConfigText::parse("[KDE][$i]\nWheelScrollLines=3\n").value("KDE", "WheelScrollLines"), "3");
}
