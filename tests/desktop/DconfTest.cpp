// GNOME's settings held against GNOME's own programs: dconf's service on a session bus of the test's
// own (run-on-private-session.sh, which also gives it a home and XDG folders of its own), `gsettings`
// as the judge of what kqm2710ctl writes and as the writer of what it reads, and a dconf profile with a
// system database that locks a key (`dconf compile`).

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "cli/ExitCode.h"
#include "desktop/DesktopMouseSettings.h"
#include "desktop/GSettingsBackend.h"
#include "desktop/ProgramPath.h"
#include "desktop/TempFolder.h"
#include "desktop/ToolRun.h"

using namespace kqm::desktop;
using kqm::desktop::test::programOnPath;
namespace cli = kqm::cli;

namespace {

constexpr const char* kLockedDoubleClick = "650";  // in step 5, whose own value is 620

/// A dconf profile over the user's database and a system database that locks the double-click time at
/// 650 ms and gives the pointer speed a system default of 0.4 (not locked). Made once per process; this
/// process's own GSettings uses it (DCONF_PROFILE is read when GSettings starts).
class LockingProfile : public ::testing::Environment {
public:
    void SetUp() override {
        folder_ = std::make_unique<test::TempFolder>();
        const auto dconf = programOnPath("dconf");
        if (dconf.empty()) return;
        std::filesystem::create_directories(folder_->path() / "site.d" / "locks");
        folder_->write("site.d/00-mouse", std::string("[org/gnome/desktop/peripherals/mouse]\ndouble-click=") +
                                              kLockedDoubleClick + "\nspeed=0.4\n");
        folder_->write("site.d/locks/mouse", "/org/gnome/desktop/peripherals/mouse/double-click\n");
        const auto r = test::runTool(
            dconf, {"compile", (folder_->path() / "site").string(), (folder_->path() / "site.d").string()}, {},
            folder_->path());
        if (r.code != 0) return;
        folder_->write("profile", "user-db:user\nfile-db:" + (folder_->path() / "site").string() + "\n");
        profile_ = (folder_->path() / "profile").string();
        ::setenv("DCONF_PROFILE", profile_.c_str(), 1);
    }
    void TearDown() override { folder_.reset(); }
    /// The profile file, empty when dconf could not compile it.
    static const std::string& profile() { return profile_; }

private:
    static inline std::unique_ptr<test::TempFolder> folder_;
    static inline std::string profile_;
};

[[maybe_unused]] auto* const kProfile = ::testing::AddGlobalTestEnvironment(new LockingProfile);

bool schemaInstalled() {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    GSettingsSchema* schema = source ? g_settings_schema_source_lookup(source, kGnomeMouseSchema, TRUE) : nullptr;
    if (schema) g_settings_schema_unref(schema);
    return schema != nullptr;
}

void expectLines(const std::string& text, std::initializer_list<const char*> lines) {
    for (const char* line : lines) EXPECT_NE(text.find(line), std::string::npos) << "missing: " << line << "\n" << text;
}

class DconfTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test resets the mouse keys: never on the session of whoever runs it.
        const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        if (!bus || !*bus || !std::getenv("KQM_PRIVATE_SESSION"))
            GTEST_SKIP() << "needs a session bus and home of its own (run-on-private-session.sh)";
        gsettings_ = programOnPath("gsettings");
        if (gsettings_.empty()) GTEST_SKIP() << "gsettings is not installed (libglib2.0-bin)";
        if (programOnPath("dconf").empty() || !std::filesystem::exists("/usr/libexec/dconf-service"))
            GTEST_SKIP() << "dconf is not installed (dconf-cli, dconf-service)";
        if (!schemaInstalled()) GTEST_SKIP() << kGnomeMouseSchema << " is not installed (gsettings-desktop-schemas)";
        for (const char* key : {"speed", "accel-profile", "double-click"}) {
            const auto r = gsettings({"reset", kGnomeMouseSchema, key});
            ASSERT_EQ(r.code, 0) << r.err;
        }
    }

    /// The environment of a program run by the test: dconf's own store, no profile unless asked.
    [[nodiscard]] test::EnvChanges env(const test::EnvChanges& extra = {}) const {
        test::EnvChanges e{{"DCONF_PROFILE", std::nullopt},
                           {"GSETTINGS_BACKEND", std::nullopt},
                           {"XDG_CURRENT_DESKTOP", std::nullopt},
                           {"DISPLAY", std::nullopt},
                           {"WAYLAND_DISPLAY", std::nullopt}};
        for (const auto& [name, value] : extra) e[name] = value;
        return e;
    }
    test::ToolResult gsettings(const std::vector<std::string>& args, const test::EnvChanges& extra = {}) {
        return test::runTool(gsettings_, args, env(extra), folder_.path());
    }
    /// What gsettings reads for a key of the mouse schema, without the line end.
    std::string judge(const char* key, const test::EnvChanges& extra = {}) {
        auto r = gsettings({"get", kGnomeMouseSchema, key}, extra);
        EXPECT_EQ(r.code, 0) << r.err;
        while (!r.out.empty() && r.out.back() == '\n') r.out.pop_back();
        return r.out;
    }
    test::ToolResult tool(const std::vector<std::string>& args, const test::EnvChanges& extra = {}) {
        std::vector<std::string> all{"desktop", "--desktop", "gnome"};
        all.insert(all.end(), args.begin(), args.end());
        return test::runTool(KQM2710CTL_PATH, all, env(extra), folder_.path());
    }

    std::string gsettings_;
    test::TempFolder folder_;
};

}  // namespace

TEST_F(DconfTest, WhatTheToolWritesGsettingsReads) {
    const struct {
        std::vector<std::string> set;
        const char* key;
        double expected;
        const char* line;
    } cases[] = {
        {{"double-click", "3"}, "double-click", 760, "Double-click:   760 ms (step 3 of 11): applied\n"},
        {{"speed", "3"}, "speed", -0.6, "Pointer speed:  speed 4 (step 3 of 11): applied\n"},
        {{"speed", "11"}, "speed", 1.0, "Pointer speed:  speed 20 (step 11 of 11): applied\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set[0] + " " + c.set[1]);
        const auto r = tool({"set", c.set[0], c.set[1]});
        EXPECT_EQ(r.code, cli::kExitOk) << r.out << r.err;
        expectLines(r.out, {c.line});
        EXPECT_DOUBLE_EQ(std::strtod(judge(c.key).c_str(), nullptr), c.expected);
    }
    // dconf itself holds the same (the key as dconf's path).
    const auto dconf = test::runTool(
        programOnPath("dconf"), {"read", "/org/gnome/desktop/peripherals/mouse/double-click"}, env(), folder_.path());
    EXPECT_EQ(dconf.out, "760\n") << dconf.err;

    auto r = tool({"set", "acceleration", "off"});
    EXPECT_EQ(r.code, cli::kExitOk) << r.out << r.err;
    EXPECT_EQ(judge("accel-profile"), "'flat'");
    r = tool({"set", "acceleration", "on"});
    EXPECT_EQ(r.code, cli::kExitOk) << r.out << r.err;
    EXPECT_EQ(judge("accel-profile"), "'adaptive'");
}

TEST_F(DconfTest, WhatGsettingsWritesTheToolReadsAsItsStep) {
    const struct {
        const char* key;
        const char* value;
        const char* line;
    } cases[] = {
        {"double-click", "830", "Double-click:   step 2 of 11, 830 ms\n"},
        {"double-click", "950", "Double-click:   no step, 950 ms\n"},
        {"speed", "-0.8", "Pointer speed:  step 2 of 11, speed 2\n"},
        {"speed", "0.3", "Pointer speed:  no step, speed 13\n"},
        {"speed", "-1.0", "Pointer speed:  step 1 of 11, speed 1\n"},
        {"accel-profile", "flat", "Acceleration:   off (MouseSpeed 0"},
        {"accel-profile", "default", "Acceleration:   on (MouseSpeed 1"},
        {"accel-profile", "adaptive", "Acceleration:   on (MouseSpeed 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        const auto w = gsettings({"set", kGnomeMouseSchema, c.key, c.value});
        ASSERT_EQ(w.code, 0) << w.err;
        const auto r = tool({});
        EXPECT_EQ(r.code, cli::kExitOk) << r.err;
        expectLines(r.out, {c.line});
    }
}

// A key the user never set reads GNOME's default, or the system database's, and says so; one the user
// set, even to the default's value, is the user's.
TEST_F(DconfTest, KeysTheUserNeverSetReadAsTheDesktopsDefault) {
    auto r = tool({});
    EXPECT_EQ(r.code, cli::kExitOk) << r.err;
    expectLines(r.out,
                {"Pointer speed:  step 6 of 11, speed 10 (the desktop's default)\n",
                 "Double-click:   step 9 of 11, 400 ms (the desktop's default)\n",
                 "Acceleration:   on (MouseSpeed 1, MouseThreshold1 6, MouseThreshold2 10) (the desktop's default)\n"});

    ASSERT_EQ(gsettings({"set", kGnomeMouseSchema, "double-click", "400"}).code, 0);
    r = tool({});
    expectLines(r.out, {"Double-click:   step 9 of 11, 400 ms\n"});

    if (LockingProfile::profile().empty()) GTEST_SKIP() << "dconf could not compile the system database";
    r = tool({}, {{"DCONF_PROFILE", LockingProfile::profile()}});
    expectLines(r.out, {"Pointer speed:  step 8 of 11, speed 14 (the desktop's default)\n"});
}

// Without dconf nothing is stored: no session bus (ssh, sudo, a service), or GLib's memory store.
TEST_F(DconfTest, AWriteDconfNeverGotIsNotCalledApplied) {
    const struct {
        const char* name;
        test::EnvChanges env;
    } cases[] = {
        {"no session bus", {{"DBUS_SESSION_BUS_ADDRESS", std::nullopt}}},
        {"a bus that is gone", {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (folder_ / "no-bus").string()}}},
        {"memory store", {{"GSETTINGS_BACKEND", "memory"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = tool({"set", "double-click", "3"}, c.env);
        EXPECT_EQ(r.code, cli::kExitFailure) << r.out << r.err;
        expectLines(r.out, {"Double-click:   760 ms (step 3 of 11): failed: not stored: the desktop's settings service "
                            "(dconf) could not be reached ("});
        EXPECT_EQ(r.out.find("applied"), std::string::npos) << r.out;
        EXPECT_EQ(judge("double-click"), "400");
        expectLines(tool({}).out, {"Double-click:   step 9 of 11, 400 ms (the desktop's default)\n"});
    }
}

// A key locked by the system's dconf profile is shown with its value and the lock, refused, and leaves
// the other settings writable.
TEST_F(DconfTest, ALockedKeyIsShownLockedAndTheOthersAreWritten) {
    if (LockingProfile::profile().empty()) GTEST_SKIP() << "dconf could not compile the system database";
    const test::EnvChanges locked{{"DCONF_PROFILE", LockingProfile::profile()}};
    EXPECT_EQ(judge("double-click", locked), kLockedDoubleClick);
    auto w = gsettings({"writable", kGnomeMouseSchema, "double-click"}, locked);
    EXPECT_EQ(w.out, "false\n");

    auto r = tool({}, locked);
    EXPECT_EQ(r.code, cli::kExitOk) << r.err;
    expectLines(r.out, {"Double-click:   step 5 of 11, 650 ms (the desktop's default); cannot be changed: the setting "
                        "is locked by the system's "
                        "administrator\n"});

    r = tool({"set", "double-click", "3"}, locked);
    EXPECT_EQ(r.code, cli::kExitUnavailable) << r.out << r.err;
    expectLines(r.out, {"Double-click:   620 ms (step 5 of 11): unavailable: the setting is locked"});
    EXPECT_EQ(judge("double-click", locked), kLockedDoubleClick);

    r = tool({"set", "speed", "3"}, locked);
    EXPECT_EQ(r.code, cli::kExitOk) << r.out << r.err;
    expectLines(r.out, {"Pointer speed:  speed 4 (step 3 of 11): applied\n"});
    EXPECT_DOUBLE_EQ(std::strtod(judge("speed", locked).c_str(), nullptr), -0.6);
}

// The editor's rows: a click on the locked row changes nothing and is not tried again with every later
// click on another row. This process runs under the locking profile.
TEST_F(DconfTest, ALockedRowIsSkippedByEveryLaterClick) {
    if (LockingProfile::profile().empty()) GTEST_SKIP() << "dconf could not compile the system database";
    auto gnome = makeGSettingsBackend();
    EXPECT_EQ(gnome->availability(Setting::DoubleClick).reason, Reason::Locked);
    EXPECT_TRUE(gnome->availability(Setting::Speed).available);
    DesktopMouseSettings page(*gnome);
    const auto values = page.refresh();
    EXPECT_EQ(values.doubleClick.value, 650) << "the locked value is the one in force";

    auto report = page.chooseDoubleClickStep(3);
    EXPECT_EQ(report.doubleClick.status, WriteStatus::Unavailable);
    EXPECT_EQ(report.doubleClick.reason, Reason::Locked);

    report = page.chooseSpeedStep(4);
    EXPECT_TRUE(report.ok());
    EXPECT_EQ(report.speed.status, WriteStatus::Applied);
    EXPECT_EQ(report.doubleClick.status, WriteStatus::NotRequested);
    EXPECT_DOUBLE_EQ(std::strtod(judge("speed").c_str(), nullptr), -0.4);
    EXPECT_EQ(judge("double-click", {{"DCONF_PROFILE", LockingProfile::profile()}}), kLockedDoubleClick);
}
