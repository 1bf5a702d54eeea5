// The X server's pointer control, on the private X server the test runs on (DISPLAY).

#include "desktop/X11PointerBackend.h"

#include <gtest/gtest.h>

#include "cli/ExitCode.h"
#include "desktop/DesktopMouseSettings.h"
#include "desktop/DesktopUnits.h"
#include "desktop/TempFolder.h"
#include "desktop/ToolRun.h"

// Last: Xlib defines None, Bool and Status as macros.
#include <X11/Xlib.h>

using namespace kqm::desktop;

namespace {

/// The test's own view of the server, to set and check what the backend reads and writes.
class X11PointerBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        display_ = XOpenDisplay(nullptr);
        ASSERT_NE(display_, nullptr) << "the test runs on its own X server (run-on-private-xvfb.sh)";
        setControl({2, 1, 4});  // the X server's own default
    }
    void TearDown() override {
        if (display_) XCloseDisplay(display_);
    }

    void setControl(const PointerControl& c) {
        XChangePointerControl(display_, True, True, c.numerator, c.denominator, c.threshold);
        XSync(display_, False);
    }
    PointerControl control() {
        PointerControl c;
        XGetPointerControl(display_, &c.numerator, &c.denominator, &c.threshold);
        return c;
    }

    Display* display_ = nullptr;
};

}  // namespace

TEST_F(X11PointerBackendTest, OnlyTheAccelerationSwitchIsThere) {
    auto x11 = makeX11PointerBackend();
    EXPECT_EQ(x11->kind(), DesktopKind::X11);
    EXPECT_TRUE(x11->availability(Setting::Acceleration).available);
    EXPECT_EQ(x11->availability(Setting::Speed).reason, Reason::NoPointerSpeed);
    EXPECT_EQ(x11->availability(Setting::DoubleClick).reason, Reason::NoDoubleClickTime);
    EXPECT_EQ(x11->availability(Setting::WheelLines).reason, Reason::NoWheelLines);
    EXPECT_EQ(x11->availability(Setting::OneScreen).reason, Reason::NoOneScreenScrolling);
    const auto values = x11->read();
    ASSERT_TRUE(values.acceleration.hasValue());
    EXPECT_EQ(values.acceleration.value, (Acceleration{1, 4, 0}));
    EXPECT_EQ(values.speed.status, ReadStatus::Unavailable);
}

TEST_F(X11PointerBackendTest, TheSwitchChangesThePointerControl) {
    auto x11 = makeX11PointerBackend();
    DesktopMouseSettings page(*x11);
    (void)page.refresh();
    EXPECT_TRUE(page.state().accelerationOn());

    auto report = page.toggleAcceleration();
    EXPECT_EQ(report.acceleration.status, WriteStatus::Applied);
    EXPECT_EQ(control(), (PointerControl{1, 1, 4})) << "off moves one to one and keeps the threshold";

    report = page.toggleAcceleration();
    EXPECT_EQ(report.acceleration.status, WriteStatus::Applied);
    EXPECT_EQ(control(), (PointerControl{2, 1, 6})) << "on doubles beyond MouseThreshold1";

    report = page.applyAll();
    EXPECT_EQ(report.acceleration.status, WriteStatus::Unchanged);
    EXPECT_EQ(page.chooseSpeedStep(4).speed.status, WriteStatus::Unavailable);
    EXPECT_EQ(control(), (PointerControl{2, 1, 6}));
}

// A value the page read (3/1 beyond 9) is kept by an Apply that did not touch the switch.
TEST_F(X11PointerBackendTest, ApplyKeepsTheServersOwnAcceleration) {
    setControl({3, 1, 9});
    auto x11 = makeX11PointerBackend();
    DesktopMouseSettings page(*x11);
    (void)page.refresh();
    EXPECT_EQ(page.applyAll().acceleration.status, WriteStatus::NotRequested);
    EXPECT_EQ(control(), (PointerControl{3, 1, 9}));
}

TEST_F(X11PointerBackendTest, NoDisplayNoSettings) {
    auto x11 = makeX11PointerBackend(":87");
    EXPECT_EQ(x11->availability(Setting::Acceleration).reason, Reason::NoDisplay);
    EXPECT_EQ(x11->read().acceleration.status, ReadStatus::Unavailable);
    EXPECT_EQ(x11->write({std::nullopt, kAccelerationOff, std::nullopt, std::nullopt}).acceleration.status,
              WriteStatus::Unavailable);
    EXPECT_EQ(control(), (PointerControl{2, 1, 4}));
}

#ifdef KQM2710CTL_PATH
// The tool finds the X server by itself in a session that names no desktop.
TEST_F(X11PointerBackendTest, ToolSwitchesAccelerationOnTheServer) {
    test::TempFolder folder;
    auto env = test::isolatedSession();
    env["DISPLAY"] = DisplayString(display_);
    env["XDG_CONFIG_HOME"] = folder.path().string();
    auto r = test::runTool(KQM2710CTL_PATH, {"desktop", "set", "acceleration", "off"}, env, folder.path());
    EXPECT_EQ(r.code, kqm::cli::kExitOk) << r.out << r.err;
    EXPECT_NE(r.out.find("Desktop:        X11 pointer control, an X11 session"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Acceleration:   off: applied"), std::string::npos) << r.out;
    EXPECT_EQ(control(), (PointerControl{1, 1, 4}));

    r = test::runTool(KQM2710CTL_PATH, {"desktop", "--desktop", "x11", "set", "wheel", "3"}, env, folder.path());
    EXPECT_EQ(r.code, kqm::cli::kExitUnavailable) << r.out;
    r = test::runTool(KQM2710CTL_PATH, {"desktop"}, env, folder.path());
    EXPECT_EQ(r.code, kqm::cli::kExitOk) << r.err;
    EXPECT_NE(r.out.find("Acceleration:   off (MouseSpeed 0, MouseThreshold1 0, MouseThreshold2 0)"), std::string::npos)
        << r.out;
}
#endif
