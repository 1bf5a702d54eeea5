// kqm2710ctl desktop as a user runs it: its own process, a configuration folder of the test's own, the
// GSettings keyfile store in it, and no desktop session around it unless the test names one.

#include <gtest/gtest.h>

#include "cli/ExitCode.h"
#include "desktop/TempFolder.h"
#include "desktop/ToolRun.h"

using namespace kqm::desktop::test;
namespace cli = kqm::cli;

namespace {

class DesktopCliTest : public ::testing::Test {
protected:
    // Starts from isolatedSession() and then points XDG_CONFIG_HOME at the test's own folder, so
    // the KDE files and the GSettings keyfile both land under folder_/config. Entries in extra are
    // applied last, so a test can override any of these or name a desktop. The "desktop" word is
    // prepended, and the tool runs in the folder.
    ToolResult run(const std::vector<std::string>& args, const EnvChanges& extra = {}) {
        auto env = isolatedSession();
        env["XDG_CONFIG_HOME"] = (folder_ / "config").string();
        // GLib's keyfile backend stores GSettings writes in a file under XDG_CONFIG_HOME
        // (glib-2.0/settings/keyfile), so GNOME writes can be checked with no dconf or session
        // bus.
        env["GSETTINGS_BACKEND"] = "keyfile";
        for (const auto& [name, value] : extra) env[name] = value;
        std::vector<std::string> all{"desktop"};
        all.insert(all.end(), args.begin(), args.end());
        return runTool(KQM2710CTL_PATH, all, env, folder_.path());
    }
    void writeConfig(const std::string& name, const std::string& text) {
        // The config folder does not exist until a test writes into it, so it is created before
        // each write.
        std::filesystem::create_directories(folder_ / "config");
        folder_.write("config/" + name, text);
    }
    std::string config(const std::string& name) { return folder_.read("config/" + name); }

    TempFolder folder_;
};

// Each line is found as a substring anywhere in text, so a case may give only the start of a line
// (e.g. "Acceleration:   off: stored;"), and the order of the lines is not checked.
void expectLines(const std::string& text, std::initializer_list<const char*> lines) {
    for (const char* line : lines) EXPECT_NE(text.find(line), std::string::npos) << "missing: " << line << "\n" << text;
}

}  // namespace

// Values between steps read as "no step": acceleration 0.1 shows as speed 11 with no step, while
// 500 ms matches step 7 of the double-click steps.
TEST_F(DesktopCliTest, ShowsKdeStepsFromItsFiles) {
    writeConfig("kdeglobals", "[KDE]\nDoubleClickInterval=500\nWheelScrollLines=20\n");
    writeConfig("kcminputrc", "[Mouse]\nXLbInptPointerAcceleration=0.1\nXLbInptAccelProfileFlat=true\n");
    const auto r = run({}, {{"XDG_CURRENT_DESKTOP", "KDE"}});
    EXPECT_EQ(r.code, cli::kExitOk) << r.err;
    expectLines(r.out,
                {"Desktop:        KDE Plasma, XDG_CURRENT_DESKTOP names KDE\n", "Pointer speed:  no step, speed 11\n",
                 "Acceleration:   off (MouseSpeed 0, MouseThreshold1 0, MouseThreshold2 0)\n",
                 "Double-click:   step 7 of 11, 500 ms\n", "Wheel:          no step, 20 lines\n",
                 "One screen:     unavailable: this desktop cannot make the wheel scroll one screen at a time\n"});
}

// All cases share one folder and run in order, so each expects both files as every earlier case
// left them. Speed step 3 writes -0.6 (shown as speed 4) into a new kcminputrc, and acceleration
// off adds the flat key. The refused wheel-screen case changes neither file, wheel 11 rewrites
// kdeglobals, and double-click step 1 stores 900.
TEST_F(DesktopCliTest, SetChangesKdeFilesAndSaysWhatHappened) {
    writeConfig("kdeglobals", "[KDE]\nDoubleClickInterval=500\nWheelScrollLines=20\n");
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* line;
        const char* globals;
        const char* input;
    };
    const Case cases[] = {
        {{"set", "speed", "3"},
         cli::kExitOk,
         "Pointer speed:  speed 4 (step 3 of 11): stored; the desktop takes it at the next login",
         "[KDE]\nDoubleClickInterval=500\nWheelScrollLines=20\n",
         "[Mouse]\nXLbInptPointerAcceleration=-0.6\n"},
        {{"set", "acceleration", "off"},
         cli::kExitOk,
         "Acceleration:   off: stored;",
         "[KDE]\nDoubleClickInterval=500\nWheelScrollLines=20\n",
         "[Mouse]\nXLbInptPointerAcceleration=-0.6\nXLbInptAccelProfileFlat=true\n"},
        {{"set", "wheel", "screen"},
         cli::kExitUnavailable,
         "Wheel:          one screen at a time: unavailable",
         "[KDE]\nDoubleClickInterval=500\nWheelScrollLines=20\n",
         "[Mouse]\nXLbInptPointerAcceleration=-0.6\nXLbInptAccelProfileFlat=true\n"},
        {{"set", "wheel", "11"},
         cli::kExitOk,
         "Wheel:          11 lines (step 11 of 11): stored, but the running desktop could not be told",
         "[KDE]\nDoubleClickInterval=500\nWheelScrollLines=11\n",
         "[Mouse]\nXLbInptPointerAcceleration=-0.6\nXLbInptAccelProfileFlat=true\n"},
        {{"set", "double-click", "1"},
         cli::kExitOk,
         "Double-click:   900 ms (step 1 of 11):",
         "[KDE]\nDoubleClickInterval=900\nWheelScrollLines=11\n",
         "[Mouse]\nXLbInptPointerAcceleration=-0.6\nXLbInptAccelProfileFlat=true\n"},
    };
    for (const auto& c : cases) {
        // The trace reads args[1] and args[2], so every case here needs at least three words.
        SCOPED_TRACE(c.args[1] + " " + c.args[2]);
        const auto r = run(c.args, {{"XDG_CURRENT_DESKTOP", "KDE"}});
        EXPECT_EQ(r.code, c.code) << r.out << r.err;
        expectLines(r.out, {c.line});
        EXPECT_EQ(config("kdeglobals"), c.globals);
        EXPECT_EQ(config("kcminputrc"), c.input);
    }
}

#ifdef KQM_DESKTOP_HAS_GIO
TEST_F(DesktopCliTest, GnomeThroughGSettings) {
    // The write and the later read run in separate processes, so the second run and the keyfile
    // check show the value persisted rather than being held in memory.
    auto r = run({"--desktop", "gnome", "set", "double-click", "2"});
    EXPECT_EQ(r.code, cli::kExitOk) << r.err;
    expectLines(r.out, {"Desktop:        GNOME (GSettings), chosen with --desktop\n",
                        "Double-click:   830 ms (step 2 of 11): applied\n"});
    EXPECT_NE(config("glib-2.0/settings/keyfile").find("double-click=830"), std::string::npos)
        << config("glib-2.0/settings/keyfile");

    // The "--desktop=gnome" form is accepted as well as "--desktop gnome". Keys never written
    // still read as the desktop's default.
    r = run({"--desktop=gnome"});
    EXPECT_EQ(r.code, cli::kExitOk) << r.err;
    expectLines(
        r.out,
        {"Double-click:   step 2 of 11, 830 ms\n", "Pointer speed:  step 6 of 11, speed 10 (the desktop's default)\n",
         "Wheel:          unavailable: this desktop has no setting for the lines one wheel notch scrolls\n"});

    // GNOME has no wheel-lines key: the set is refused with the unavailable code, and the reason
    // goes to stderr.
    r = run({"--desktop", "gnome", "set", "wheel", "3"});
    EXPECT_EQ(r.code, cli::kExitUnavailable);
    expectLines(r.err, {"The desktop has no wheel setting: this desktop has no setting for the lines"});
}

TEST_F(DesktopCliTest, GnomeWithoutItsSchema) {
    // Pointing XDG_DATA_DIRS at a missing folder and unsetting GSETTINGS_SCHEMA_DIR leaves GLib no
    // schema to find for the mouse keys.
    const auto r = run({"--desktop", "gnome"},
                       {{"XDG_DATA_DIRS", (folder_ / "nothing").string()}, {"GSETTINGS_SCHEMA_DIR", std::nullopt}});
    EXPECT_EQ(r.code, cli::kExitUnavailable) << r.out << r.err;
    expectLines(r.out, {"Pointer speed:  unavailable: the GSettings schema org.gnome.desktop.peripherals.mouse is not "
                        "installed\n"});
}
#else
// A build without GIO says so for every GNOME setting instead of pretending to change them.
TEST_F(DesktopCliTest, GnomeWithoutGio) {
    auto r = run({"--desktop", "gnome"});
    EXPECT_EQ(r.code, cli::kExitUnavailable) << r.out << r.err;
    expectLines(r.out, {"Pointer speed:  unavailable: this program was built without support for this desktop\n"});
    r = run({"--desktop", "gnome", "set", "speed", "3"});
    EXPECT_EQ(r.code, cli::kExitUnavailable);
}
#endif

TEST_F(DesktopCliTest, FailuresEndWithExitCodeOne) {
    // A folder where the kdeglobals file belongs makes reading fail, which must end with the
    // failure code rather than the unavailable one.
    std::filesystem::create_directories(folder_ / "config" / "kdeglobals");
    auto r = run({"--desktop", "kde"});
    EXPECT_EQ(r.code, cli::kExitFailure);
    expectLines(r.err, {"Cannot read the desktop's double-click time: the desktop's settings could not be read ("});
    expectLines(r.out, {"Double-click:   not read: "});

    std::filesystem::remove(folder_ / "config" / "kdeglobals");
    // The second run expects the write through this symlink to fail and the tool to say that not
    // every setting was written.
    std::filesystem::create_symlink("/proc/version", folder_ / "config" / "kdeglobals");
    r = run({"--desktop", "kde", "set", "double-click", "3"});
    EXPECT_EQ(r.code, cli::kExitFailure);
    expectLines(r.out, {"Double-click:   760 ms (step 3 of 11): failed: the desktop's settings could not be written"});
    expectLines(r.err, {"Not every setting was written."});
}

TEST_F(DesktopCliTest, NoDesktopNoChange) {
    // No extra variables are given here and the output expects no desktop to be found, so nothing
    // can be set and both runs end as unavailable.
    const auto r = run({});
    EXPECT_EQ(r.code, cli::kExitUnavailable);
    expectLines(r.out, {"Desktop:        none, no GNOME or KDE Plasma desktop and no X11 session found\n",
                        "Wheel:          unavailable: no desktop whose mouse settings this program can change"});
    const auto set = run({"set", "speed", "5"});
    EXPECT_EQ(set.code, cli::kExitUnavailable);
}

TEST_F(DesktopCliTest, WrongWordsAreUsageErrors) {
    // Out-of-range steps (0, 12, wheel 20 or -1), bad words, a missing value and "show" are all
    // rejected. So is a millisecond value (900) where a step is expected.
    const std::vector<std::string> cases[] = {
        {"set", "speed", "0"},
        {"set", "speed", "12"},
        {"set", "wheel", "20"},
        {"set", "wheel", "-1"},
        {"set", "acceleration", "1"},
        {"set", "volume", "3"},
        {"set", "speed"},
        {"show"},
        {"--desktop", "windows"},
        {"--desktop"},
        {"set", "double-click", "900"},
    };
    for (const auto& args : cases) {
        // XDG_CURRENT_DESKTOP names KDE so that a desktop is present; a rejected argument must
        // still end as a usage error with the help hint.
        const auto r = run(args, {{"XDG_CURRENT_DESKTOP", "KDE"}});
        EXPECT_EQ(r.code, cli::kExitUsage) << args.back();
        EXPECT_NE(r.err.find("Try 'kqm2710ctl desktop --help'"), std::string::npos) << r.err;
    }
    // No case made the config folder, so a kdeglobals file here could only come from the tool
    // writing after a usage error.
    EXPECT_FALSE(std::filesystem::exists(folder_ / "config" / "kdeglobals")) << "nothing was written";
    const auto help = run({"--help"});
    EXPECT_EQ(help.code, cli::kExitOk);
    expectLines(help.out, {"set acceleration on|off", "double-click time of step 1..11: 900 830 760"});
}
