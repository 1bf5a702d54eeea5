// kqm2710ctl desktop --desktop kde held against KDE's own clients: what the tool writes kreadconfig5
// reads, what kwriteconfig5 writes the tool reads, and both read the system's files and locks alike.
// KQM2710CTL_UNDER_TEST names another build of the tool to hold against them.

#include <gtest/gtest.h>

#include "cli/ExitCode.h"
#include "desktop/KdeClients.h"

using namespace kqm::desktop::test;
namespace cli = kqm::cli;

namespace {

// Holds a folder per test and the KdeStack built on it. The tool runs with the stack's
// environment, and KDE's clients read through the stack.
class KdeClientsTest : public ::testing::Test {
protected:
    // Skipping here, before any test body, keeps machines without KDE's config clients from
    // reporting failures.
    void SetUp() override {
        if (!KdeStack::clientsInstalled())
            GTEST_SKIP() << "kreadconfig5 and kwriteconfig5 (libkf5config-bin) are not installed";
    }

    ToolResult tool(const std::vector<std::string>& args, const EnvChanges& extra = {}) {
        const char* other = std::getenv("KQM2710CTL_UNDER_TEST");
        // Every run names the KDE desktop explicitly, so what the session looks like never picks
        // another backend; the test's arguments follow.
        std::vector<std::string> all{"desktop", "--desktop", "kde"};
        all.insert(all.end(), args.begin(), args.end());
        // Extra changes are merged into the stack's environment. The test folder doubles as
        // scratch space where runTool keeps what the tool printed.
        return runTool(other ? other : KQM2710CTL_PATH, all, stack_.environment(extra), folder_.path());
    }
    // Reads a key as KDE sees it: kdeglobals keys come from group KDE, and every other file is
    // read from group Mouse.
    std::string kde(const std::string& file, const std::string& key, const EnvChanges& extra = {}) {
        return stack_.read(file, file == "kdeglobals" ? "KDE" : "Mouse", key, extra);
    }

    TempFolder folder_;
    // Declared after folder_ so the folder exists before the stack is built from it; reordering
    // these members would hand the stack an unconstructed folder.
    KdeStack stack_{folder_};
};

// Looks for the text anywhere in the output, so a caller may pass only a line's start. On a miss
// the whole output is printed.
void expectLine(const std::string& text, const std::string& line) {
    EXPECT_NE(text.find(line), std::string::npos) << "missing: " << line << "\n" << text;
}

}  // namespace

// 620 ms lies in step 5's band, and the report names the system file. Setting the wheel writes
// only WheelScrollLines to the user's file, while KDE still reads the system's double-click time.
TEST_F(KdeClientsTest, SystemValuesAreKdesValuesAndAreNotWrittenBack) {
    stack_.writeSystem(0, "kdeglobals", "[KDE]\nWheelScrollLines=6\nDoubleClickInterval=620\n");
    auto r = tool({});
    EXPECT_EQ(r.code, cli::kExitOk) << r.err;
    expectLine(r.out,
               "Double-click:   step 5 of 11, 620 ms (set in " + (stack_.system(0) / "kdeglobals").string() + ")\n");
    expectLine(r.out, "Wheel:          step 6 of 11, 6 lines (set in ");

    r = tool({"set", "wheel", "7"});
    EXPECT_EQ(r.code, cli::kExitOk) << r.out << r.err;
    EXPECT_EQ(stack_.userFile("kdeglobals"), "[KDE]\nWheelScrollLines=7\n") << "the double-click time is not touched";
    EXPECT_EQ(kde("kdeglobals", "WheelScrollLines"), "7");
    EXPECT_EQ(kde("kdeglobals", "DoubleClickInterval"), "620");
}

// A lock in any file of the stack: the locked setting is refused and left alone, the others are written.
TEST_F(KdeClientsTest, LockedSettingsAreRefusedAndTheOthersWritten) {
    // Each case puts the lock at a different level. doubleClickLocked is set where the lock covers
    // the whole KDE group or file, so DoubleClickInterval is refused too.
    const struct {
        const char* what;
        const char* systemGlobals;
        const char* userGlobals;
        const char* lockedValue;  ///< what KDE reads for WheelScrollLines
        bool doubleClickLocked;
    } cases[] = {
        {"the entry in the system's file", "[KDE]\nWheelScrollLines[$i]=6\n", "", "6", false},
        {"the group in the system's file", "[KDE][$i]\nWheelScrollLines=6\n", "[KDE]\nWheelScrollLines=2\n", "6", true},
        {"the system's whole file", "[$i]\n[KDE]\nWheelScrollLines=6\n", "[KDE]\nWheelScrollLines=2\n", "6", true},
        {"the entry in the user's file", "", "[KDE]\nWheelScrollLines[$i]=4\n", "4", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both files are rewritten each round, an empty text included, so one case's lock never
        // carries into the next.
        stack_.writeSystem(0, "kdeglobals", c.systemGlobals);
        stack_.writeUser("kdeglobals", c.userGlobals);
        // Reset so the speed written in the last round does not stand in for this one's.
        stack_.writeUser("kcminputrc", "");

        auto r = tool({});
        expectLine(r.out,
                   std::string("Wheel:          ") + "step " + c.lockedValue + " of 11, " + c.lockedValue + " lines");
        expectLine(r.out, "cannot be changed: the setting is locked by the system's administrator\n");

        r = tool({"set", "wheel", "9"});
        EXPECT_EQ(r.code, cli::kExitUnavailable) << r.out << r.err;
        expectLine(r.err, "The desktop's wheel setting cannot be changed: the setting is locked");
        // A refused set must leave the user's file byte for byte as it was. In the group and file
        // cases the user's WheelScrollLines=2 stays, and KDE still reads the locked 6.
        EXPECT_EQ(stack_.userFile("kdeglobals"), c.userGlobals);
        EXPECT_EQ(kde("kdeglobals", "WheelScrollLines"), c.lockedValue);

        // Another setting in the same file, and one in the other file.
        r = tool({"set", "double-click", "2"});
        EXPECT_EQ(r.code, c.doubleClickLocked ? cli::kExitUnavailable : cli::kExitOk) << r.out << r.err;
        EXPECT_EQ(kde("kdeglobals", "DoubleClickInterval"), c.doubleClickLocked ? "<none>" : "830");
        EXPECT_EQ(kde("kdeglobals", "WheelScrollLines"), c.lockedValue);
        r = tool({"set", "speed", "8"});
        EXPECT_EQ(r.code, cli::kExitOk) << r.out << r.err;
        // No case locks anything in kcminputrc, so speed step 8 is written each round, as 0.4.
        EXPECT_EQ(kde("kcminputrc", "XLbInptPointerAcceleration"), "0.4");
    }
}

// The texts of a value as KDE reads them: the tool's step and milliseconds are KDE's number.
TEST_F(KdeClientsTest, NumbersAndSwitchesAreReadAsKdeReadsThem) {
    // shown is the tail of the Double-click line, and kdeNumber is what KDE itself reads for the
    // entries.
    const struct {
        const char* entries;
        EnvChanges language;
        const char* shown;
        int kdeNumber;
    } numbers[] = {
        {"DoubleClickInterval=\\s620", {}, "step 5 of 11, 620 ms\n", 620},
        {"DoubleClickInterval=+620", {}, "step 5 of 11, 620 ms\n", 620},
        {"DoubleClickInterval= 620 ", {}, "step 5 of 11, 620 ms\n", 620},
        {"DoubleClickInterval=5.0",
         {},
         "step 9 of 11, 400 ms (the desktop's default; DoubleClickInterval=5.0 is no whole number; KDE uses its "
         "default)\n",
         400},
        {"DoubleClickInterval=500ms", {}, "step 9 of 11, 400 ms (the desktop's default;", 400},
        {"DoubleClickInterval=", {}, "step 9 of 11, 400 ms (the desktop's default;", 400},
        {"DoubleClickInterval=500\nDoubleClickInterval[de]=620",
         {{"LANG", "de_DE.UTF-8"}},
         "step 5 of 11, 620 ms\n",
         620},
        {"DoubleClickInterval=500\nDoubleClickInterval[de]=620",
         {{"LANG", "fr_FR.UTF-8"}},
         "step 7 of 11, 500 ms\n",
         500},
    };
    // An escaped space, a leading plus and surrounding spaces all read as 620. 5.0, a unit or an
    // empty value fall back to the 400 ms default at step 9. The [de] entry wins only when LANG is
    // German.
    for (const auto& c : numbers) {
        SCOPED_TRACE(c.entries);
        stack_.writeUser("kdeglobals", std::string("[KDE]\n") + c.entries + "\n");
        const auto r = tool({}, c.language);
        expectLine(r.out, std::string("Double-click:   ") + c.shown);
        // Only the low eight bits are compared: 620 & 0xff is 108, and the 400 default gives 144.
        EXPECT_EQ(stack_.readIntLowByte("kdeglobals", "KDE", "DoubleClickInterval", 400, c.language),
                  c.kdeNumber & 0xff);
    }

    const struct {
        const char* entries;
        const char* shown;
    } switches[] = {
        {"XLbInptAccelProfileFlat=True", "Acceleration:   off"},
        {"XLbInptAccelProfileFlat=FALSE", "Acceleration:   on"},
        {"XLbInptAccelProfileFlat=on", "Acceleration:   off"},
        {"XLbInptAccelProfileFlat=0", "Acceleration:   on"},
        {"XLbInptAccelProfileFlat=\\sfalse", "Acceleration:   off"},
        {"X11LibInputXAccelProfileFlat=true", "Acceleration:   off"},
        {"X11LibInputXAccelProfileFlat=true\nXLbInptAccelProfileFlat=false", "Acceleration:   on"},
        {"XLbInptPointerAcceleration= 0.2 ", "Pointer speed:  step 7 of 11, speed 12\n"},
        {"XLbInptPointerAcceleration=+0.2", "Pointer speed:  step 7 of 11, speed 12\n"},
    };
    // True in mixed case and on mean a flat profile, so acceleration off; FALSE and 0 mean on. A
    // false behind an escaped space is not read as false. The X11LibInputX key counts when alone,
    // but the XLbInpt key wins when both are present.
    for (const auto& c : switches) {
        SCOPED_TRACE(c.entries);
        stack_.writeUser("kcminputrc", std::string("[Mouse]\n") + c.entries + "\n");
        const auto r = tool({});
        expectLine(r.out, c.shown);
        // Only cases that start with the XLbInpt key are checked against KDE, since that is the
        // key read. KDE's value must be true exactly when the tool shows acceleration off.
        if (std::string(c.entries).starts_with("XLbInptAccelProfileFlat")) {
            EXPECT_EQ(stack_.readBool("kcminputrc", "Mouse", "XLbInptAccelProfileFlat", false),
                      std::string(c.shown).ends_with("off"));
        }
    }
}

// The X11-named entry stays untouched, and XLbInptAccelProfileFlat=false is appended, which
// outranks it. Reading with default true proves the false was written.
TEST_F(KdeClientsTest, FlatProfileFromPlasmasX11DefaultIsSwitchedOn) {
    stack_.writeUser("kcminputrc", "[Mouse]\nX11LibInputXAccelProfileFlat=true\n");
    const auto r = tool({"set", "acceleration", "on"});
    EXPECT_EQ(r.code, cli::kExitOk) << r.out << r.err;
    expectLine(r.out, "Acceleration:   on: stored; the desktop takes it at the next login");
    EXPECT_EQ(stack_.userFile("kcminputrc"),
              "[Mouse]\nX11LibInputXAccelProfileFlat=true\nXLbInptAccelProfileFlat=false\n");
    EXPECT_FALSE(stack_.readBool("kcminputrc", "Mouse", "XLbInptAccelProfileFlat", true));
}

// Though wheelStepOf maps -1 to the one-screen step, here -1 is shown as the 3-line default, and
// one-screen scrolling is reported unavailable.
TEST_F(KdeClientsTest, WheelLinesMinusOneIsNoOneScreenMode) {
    stack_.writeUser("kdeglobals", "[KDE]\nWheelScrollLines=-1\n");
    const auto r = tool({});
    expectLine(r.out,
               "Wheel:          step 3 of 11, 3 lines (the desktop's default; WheelScrollLines=-1: KDE has no "
               "one-screen scrolling");
    expectLine(r.out, "One screen:     unavailable: this desktop cannot make the wheel scroll one screen at a time\n");
}

// Every byte the change does not need stays: line endings, escapes, comments, other groups and keys, a
// header KDE does not see after a byte order mark. KDE reads the new value.
TEST_F(KdeClientsTest, AChangeKeepsEveryOtherByte) {
    // Step 2 writes 830 with LANG set to German. A missing key is appended at its group's end with
    // the file's CRLF endings. An existing key keeps its text up to '=', and the value after it is
    // replaced. The [fr] entry and an unterminated last line stay. After a byte order mark a new
    // [KDE] group is added. The [de] entry is set too, since a German KDE reads it first.
    const struct {
        const char* before;
        const char* after;
    } cases[] = {
        {"[General]\r\nName=A\\sB\\x41 # kept\r\n\r\n[KDE]\r\n# comment\r\nSingleClick=false\r\n",
         "[General]\r\nName=A\\sB\\x41 # kept\r\n\r\n[KDE]\r\n# "
         "comment\r\nSingleClick=false\r\nDoubleClickInterval=830\r\n"},
        {"[KDE]\r\nDoubleClickInterval = 500\r\nDoubleClickInterval[fr]=300\r\n[Other]\r\nK=1",
         "[KDE]\r\nDoubleClickInterval =830\r\nDoubleClickInterval[fr]=300\r\n[Other]\r\nK=1"},
        {"\xEF\xBB\xBF[KDE]\nDoubleClickInterval=620\n",
         "\xEF\xBB\xBF[KDE]\nDoubleClickInterval=620\n\n[KDE]\nDoubleClickInterval=830\n"},
        {"[KDE]\nDoubleClickInterval=500\nDoubleClickInterval[de]=620\n",
         "[KDE]\nDoubleClickInterval=830\nDoubleClickInterval[de]=830\n"},
    };
    const EnvChanges german{{"LANG", "de_DE.UTF-8"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        stack_.writeUser("kdeglobals", c.before);
        const auto r = tool({"set", "double-click", "2"}, german);
        EXPECT_EQ(r.code, cli::kExitOk) << r.out << r.err;
        EXPECT_EQ(stack_.userFile("kdeglobals"), c.after);
        EXPECT_EQ(kde("kdeglobals", "DoubleClickInterval", german), "830");
    }
}

// Values come from kwriteconfig5, the last with bool type. -0.6 reads as speed 4 at step 3, and a
// flat profile shows acceleration off.
TEST_F(KdeClientsTest, WhatKwriteconfigWritesIsRead) {
    stack_.write("kdeglobals", "KDE", "DoubleClickInterval", "620");
    stack_.write("kdeglobals", "KDE", "WheelScrollLines", "6");
    stack_.write("kcminputrc", "Mouse", "XLbInptPointerAcceleration", "-0.6");
    stack_.write("kcminputrc", "Mouse", "XLbInptAccelProfileFlat", "true", "bool");
    const auto r = tool({});
    expectLine(r.out, "Pointer speed:  step 3 of 11, speed 4\n");
    expectLine(r.out, "Acceleration:   off");
    expectLine(r.out, "Double-click:   step 5 of 11, 620 ms\n");
    expectLine(r.out, "Wheel:          step 6 of 11, 6 lines\n");
}
