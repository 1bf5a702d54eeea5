// The X11 backend on the private X server the test runs on (DISPLAY), with `xset` and `xinput` as the
// judges. Xvfb's pointers have no libinput properties: the backend falls back to the pointer control.
// The test then gives Xvfb's mouse libinput's properties with `xinput set-prop` (the server keeps any
// property a client sets), and the backend must write them as xinput does.

#include "desktop/X11PointerBackend.h"

#include <gtest/gtest.h>

#include "cli/ExitCode.h"
#include "desktop/DesktopMouseSettings.h"
#include "desktop/DesktopUnits.h"
#include "desktop/ProgramPath.h"
#include "desktop/TempFolder.h"
#include "desktop/ToolRun.h"

// Last: Xlib defines None, Bool and Status as macros.
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

using namespace kqm::desktop;

namespace {

/// The test's own view of the server, to set and check what the backend reads and writes.
class X11PointerBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        display_ = XOpenDisplay(nullptr);
        ASSERT_NE(display_, nullptr) << "the test runs on its own X server (run-on-private-xvfb.sh)";
        setControl({2, 1, 4});  // the X server's own default
        removeLibinputProperties();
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

    /// Takes away what a test before gave the pointers, so that Xvfb's plain pointers are back.
    void removeLibinputProperties() {
        int count = 0;
        XIDeviceInfo* devices = XIQueryDevice(display_, XIAllDevices, &count);
        for (const char* name : {"libinput Accel Speed", "libinput Accel Profile Enabled"}) {
            const Atom atom = XInternAtom(display_, name, True);
            if (atom == None) continue;
            for (int i = 0; i < count; ++i) XIDeleteProperty(display_, devices[i].deviceid, atom);
        }
        if (devices) XIFreeDeviceInfo(devices);
        XSync(display_, False);
    }

    /// Runs an X client of the system (xset, xinput) on the test's server.
    test::ToolResult client(const char* program, const std::vector<std::string>& args) {
        const auto path = test::programOnPath(program);
        if (path.empty()) return {};
        test::EnvChanges env{{"DISPLAY", std::string(DisplayString(display_))}};
        return test::runTool(path, args, env, folder_.path());
    }
    test::ToolResult tool(const std::vector<std::string>& args) {
        auto env = test::isolatedSession();
        env["DISPLAY"] = DisplayString(display_);
        env["XDG_CONFIG_HOME"] = folder_.path().string();
        std::vector<std::string> all{"desktop", "--desktop", "x11"};
        all.insert(all.end(), args.begin(), args.end());
        return test::runTool(KQM2710CTL_PATH, all, env, folder_.path());
    }

    Display* display_ = nullptr;
    test::TempFolder folder_;
};

void expectLines(const std::string& text, std::initializer_list<const char*> lines) {
    for (const char* line : lines) EXPECT_NE(text.find(line), std::string::npos) << "missing: " << line << "\n" << text;
}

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
    EXPECT_NE(r.out.find("Desktop:        X11 pointer settings, an X11 session"), std::string::npos) << r.out;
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

// Without libinput's properties the pointer control is what `xset q` shows, both ways.
TEST_F(X11PointerBackendTest, ThePointerControlAgreesWithXset) {
    if (test::programOnPath("xset").empty()) GTEST_SKIP() << "xset is not installed (x11-xserver-utils)";
    auto r = tool({"set", "acceleration", "off"});
    EXPECT_EQ(r.code, kqm::cli::kExitOk) << r.out << r.err;
    expectLines(
        r.out, {"Settings in:    X display ", "the X server's pointer control (no pointer has libinput's properties)\n",
                "Acceleration:   off: applied\n"});
    expectLines(client("xset", {"q"}).out, {"acceleration:  1/1    threshold:  4"});

    ASSERT_EQ(client("xset", {"m", "3/1", "7"}).code, 0);
    r = tool({});
    expectLines(r.out, {"Acceleration:   on (MouseSpeed 1, MouseThreshold1 7, MouseThreshold2 0)\n",
                        "Pointer speed:  unavailable: the X server's pointer control has acceleration only"});
}

// A pointer with libinput's properties takes speed and acceleration there, as `xinput set-prop` writes
// them; the pointer control, which libinput ignores, is left alone.
TEST_F(X11PointerBackendTest, LibinputPropertiesAreWrittenAsXinputWritesThem) {
    if (test::programOnPath("xinput").empty()) GTEST_SKIP() << "xinput is not installed";
    const std::string mouse = "Xvfb mouse";
    if (client("xinput", {"list-props", mouse}).code != 0) GTEST_SKIP() << "this Xvfb has no pointer named " << mouse;
    ASSERT_EQ(client("xinput", {"set-prop", "--type=float", "--format=32", mouse, "libinput Accel Speed", "0.3"}).code,
              0);
    ASSERT_EQ(client("xinput",
                     {"set-prop", "--type=int", "--format=8", mouse, "libinput Accel Profile Enabled", "1", "0", "0"})
                  .code,
              0);

    auto r = tool({});
    EXPECT_EQ(r.code, kqm::cli::kExitOk) << r.err;
    expectLines(r.out, {"libinput's properties of the pointers Xvfb mouse\n", "Pointer speed:  no step, speed 13\n",
                        "Acceleration:   on (MouseSpeed 1, MouseThreshold1 6, MouseThreshold2 10)\n"});

    r = tool({"set", "speed", "3"});
    EXPECT_EQ(r.code, kqm::cli::kExitOk) << r.out << r.err;
    expectLines(r.out, {"Pointer speed:  speed 4 (step 3 of 11): applied\n"});
    r = tool({"set", "acceleration", "off"});
    EXPECT_EQ(r.code, kqm::cli::kExitOk) << r.out << r.err;
    const auto props = client("xinput", {"list-props", mouse}).out;
    expectLines(props,
                {"libinput Accel Speed (", "):\t-0.600000\n", "libinput Accel Profile Enabled (", "):\t0, 1, 0\n"});
    EXPECT_EQ(control(), (PointerControl{2, 1, 4}));
    EXPECT_EQ(client("xinput", {"list-props", "Virtual core XTEST pointer"}).out.find("libinput"), std::string::npos);

    ASSERT_EQ(client("xinput", {"set-prop", mouse, "libinput Accel Speed", "-0.8"}).code, 0);
    ASSERT_EQ(client("xinput", {"set-prop", mouse, "libinput Accel Profile Enabled", "1", "0", "0"}).code, 0);
    r = tool({});
    expectLines(r.out, {"Pointer speed:  step 2 of 11, speed 2\n", "Acceleration:   on (MouseSpeed 1"});
}
