// GNOME's settings through the real GSettings, with the keyfile store in a folder of the test's own
// and the installed schema of the mouse settings.

#include "desktop/GSettingsBackend.h"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "desktop/DesktopMouseSettings.h"
#include "desktop/TempFolder.h"

using namespace kqm::desktop;

namespace {

/// The keyfile store lives in the test's folder; set before GSettings is first used in the process.
class KeyfileStore : public ::testing::Environment {
public:
    // Runs once before any test, so GSettings, on first use, picks the keyfile backend and writes
    // under the test's folder.
    void SetUp() override {
        folder_ = std::make_unique<test::TempFolder>();
        ::setenv("XDG_CONFIG_HOME", folder_->path().c_str(), 1);
        ::setenv("GSETTINGS_BACKEND", "keyfile", 1);
    }
    void TearDown() override { folder_.reset(); }
    // The keyfile lies under XDG_CONFIG_HOME at glib-2.0/settings/keyfile; tests read it to see
    // what actually reached the store.
    static std::string keyfile() { return folder_->read("glib-2.0/settings/keyfile"); }

private:
    // Static, so the static keyfile() can reach the folder made by the one registered environment.
    static inline std::unique_ptr<test::TempFolder> folder_;
};

// Registering during static initialisation hands the environment to googletest, which runs its
// SetUp before the first test.
[[maybe_unused]] auto* const kStore = ::testing::AddGlobalTestEnvironment(new KeyfileStore);

bool schemaInstalled() {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    // The TRUE lookup also searches the source's parents; the schema found is only tested for and
    // then released.
    GSettingsSchema* schema = source ? g_settings_schema_source_lookup(source, kGnomeMouseSchema, TRUE) : nullptr;
    if (schema) g_settings_schema_unref(schema);
    return schema != nullptr;
}

class GSettingsBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without the schema g_settings_new cannot open the mouse settings, so the test is skipped
        // instead.
        if (!schemaInstalled()) GTEST_SKIP() << kGnomeMouseSchema << " is not installed (gsettings-desktop-schemas)";
        mouse_ = g_settings_new(kGnomeMouseSchema);
        // Resetting the three keys returns each test to the schema's defaults, and g_settings_sync
        // flushes that before the backend reads.
        for (const char* key : {"speed", "accel-profile", "double-click"}) g_settings_reset(mouse_, key);
        g_settings_sync();
    }
    void TearDown() override {
        if (mouse_) g_object_unref(mouse_);
    }

    /// Sets the desktop's values as GNOME's own settings would.
    void seed(double speed, const char* profile, int doubleClick) {
        g_settings_set_double(mouse_, "speed", speed);
        g_settings_set_string(mouse_, "accel-profile", profile);
        g_settings_set_int(mouse_, "double-click", doubleClick);
        g_settings_sync();
    }

    GSettings* mouse_ = nullptr;
};

}  // namespace

TEST_F(GSettingsBackendTest, UntouchedStoreReadsGnomesDefaults) {
    auto gnome = makeGSettingsBackend();
    EXPECT_EQ(gnome->kind(), DesktopKind::Gnome);
    const auto values = gnome->read();
    // With nothing stored, GNOME's speed default reads as speed 10 and is flagged as the desktop's
    // own default.
    EXPECT_EQ(values.speed.value, 10);
    EXPECT_TRUE(values.speed.desktopDefault);
    EXPECT_TRUE(values.acceleration.value.on()) << "libinput's default profile accelerates";
    EXPECT_EQ(values.doubleClick.value, 400);
    // GNOME has no wheel-lines or one-screen setting, so both are reported unavailable with their
    // own reasons.
    EXPECT_EQ(values.wheelLines.status, ReadStatus::Unavailable);
    EXPECT_EQ(gnome->availability(Setting::WheelLines).reason, Reason::NoWheelLines);
    EXPECT_EQ(gnome->availability(Setting::OneScreen).reason, Reason::NoOneScreenScrolling);
}

TEST_F(GSettingsBackendTest, StoredValuesSelectSteps) {
    const struct {
        double speed;
        const char* profile;
        int doubleClick;
        int speedStep, doubleClickStep;
        bool accelerationOn;
    } cases[] = {
        {0.0, "flat", 500, 6, 7, false},
        {0.1, "adaptive", 900, kNoStep, 1, true},
        {-0.6, "default", 950, 3, kNoStep, true},
        {1.0, "flat", 100, 11, 11, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.doubleClick);
        seed(c.speed, c.profile, c.doubleClick);
        // A new backend and page per case, so each reads the freshly seeded store.
        auto gnome = makeGSettingsBackend();
        DesktopMouseSettings page(*gnome);
        (void)page.refresh();
        EXPECT_EQ(page.state().speedStep, c.speedStep);
        EXPECT_EQ(page.state().doubleClickStep, c.doubleClickStep);
        EXPECT_EQ(page.state().accelerationOn(), c.accelerationOn);
        EXPECT_EQ(page.state().doubleClickTime, c.doubleClick);
    }
}

TEST_F(GSettingsBackendTest, StepsAreWrittenInGnomesUnits) {
    seed(0.1, "flat", 500);
    auto gnome = makeGSettingsBackend();
    DesktopMouseSettings page(*gnome);
    (void)page.refresh();
    auto report = page.chooseSpeedStep(3);
    EXPECT_TRUE(report.ok());
    EXPECT_EQ(report.speed.status, WriteStatus::Applied);
    // Step 3 is speed 4, written in GNOME's units as -0.6.
    EXPECT_DOUBLE_EQ(g_settings_get_double(mouse_, "speed"), -0.6);
    EXPECT_EQ(g_settings_get_int(mouse_, "double-click"), 500) << "the double-click time was not touched";
    report = page.chooseDoubleClickStep(7);
    EXPECT_EQ(g_settings_get_int(mouse_, "double-click"), 480) << "step 7 is written from its table";

    report = page.toggleAcceleration();
    EXPECT_EQ(report.acceleration.status, WriteStatus::Applied);
    gchar* profile = g_settings_get_string(mouse_, "accel-profile");
    EXPECT_STREQ(profile, "adaptive");
    g_free(profile);

    const auto file = KeyfileStore::keyfile();
    EXPECT_NE(file.find("[org/gnome/desktop/peripherals/mouse]"), std::string::npos) << file;
    const auto speedAt = file.find("\nspeed=");
    ASSERT_NE(speedAt, std::string::npos) << file;
    // Skips the seven characters of the newline and "speed=" and parses the number that follows.
    EXPECT_DOUBLE_EQ(std::strtod(file.c_str() + speedAt + 7, nullptr), -0.6) << file;
    EXPECT_NE(file.find("double-click=480"), std::string::npos) << file;
    EXPECT_NE(file.find("accel-profile='adaptive'"), std::string::npos) << file;

    (void)page.toggleAcceleration();
    profile = g_settings_get_string(mouse_, "accel-profile");
    EXPECT_STREQ(profile, "flat");
    g_free(profile);
}

// "default" already accelerates: switching acceleration on keeps it rather than pinning a profile.
TEST_F(GSettingsBackendTest, ValuesThatAlreadyHoldAreLeftAsTheyAre) {
    // 0.02 reads as speed 10 because 10.2 rounds to 10, so writing 10 counts as unchanged and
    // keeps 0.02 rather than rewriting 0.0.
    seed(0.02, "default", 400);
    auto gnome = makeGSettingsBackend();
    // The fields run speed, acceleration, double-click, wheel lines; nullopt leaves wheel lines
    // out.
    const auto report = gnome->write({10, kAccelerationOn, 400, std::nullopt});
    EXPECT_EQ(report.speed.status, WriteStatus::Unchanged);
    EXPECT_EQ(report.acceleration.status, WriteStatus::Unchanged);
    EXPECT_EQ(report.doubleClick.status, WriteStatus::Unchanged);
    EXPECT_DOUBLE_EQ(g_settings_get_double(mouse_, "speed"), 0.02);
    gchar* profile = g_settings_get_string(mouse_, "accel-profile");
    EXPECT_STREQ(profile, "default");
    g_free(profile);
}

TEST_F(GSettingsBackendTest, WheelLinesAreRefusedNotFaked) {
    auto gnome = makeGSettingsBackend();
    DesktopMouseSettings page(*gnome);
    (void)page.refresh();
    auto report = page.chooseWheelStep(5);
    EXPECT_EQ(report.wheelLines.status, WriteStatus::Unavailable);
    EXPECT_EQ(report.wheelLines.reason, Reason::NoWheelLines);
    // Even a direct write to the backend refuses wheel lines, and the report is then not ok.
    report = gnome->write({std::nullopt, std::nullopt, std::nullopt, 5});
    EXPECT_EQ(report.wheelLines.status, WriteStatus::Unavailable);
    EXPECT_FALSE(report.ok());
    // Nothing about the wheel may reach the keyfile.
    EXPECT_EQ(KeyfileStore::keyfile().find("wheel"), std::string::npos);
}
