// The X11 backend's rules over pointers with recorded property lists (FakePointerDevices.h): libinput's
// properties where pointers carry them, the X server's pointer control only where none does.

#include <gtest/gtest.h>

#include "desktop/DesktopMouseSettings.h"
#include "desktop/FakePointerDevices.h"
#include "desktop/X11PointerBackend.h"

using namespace kqm::desktop;
using namespace kqm::desktop::test;

namespace {

// Device ids in the fake server. Each must differ, since `prop`, `device` and the `refusing` set
// look pointers up by id.
constexpr int kXtest = 4;
constexpr int kMouse = 8;
constexpr int kOldMouse = 11;
constexpr int kTouchpad = 13;

/// The backend over `devices`; `server` stays usable for the test.
struct Session {
    // The backend takes ownership of the fake, so `server` stays valid while `backend` lives.
    // Moving a Session moves only the owning pointer, so `server` keeps pointing at the same
    // object.
    explicit Session(std::vector<FakeDevice> devices) {
        auto fake = std::make_unique<FakePointerDevices>(std::move(devices));
        server = fake.get();
        backend = makeX11PointerBackend(std::move(fake), ":9");
    }
    // Reads with `at()`, so a property the pointer lacks fails the lookup instead of being added.
    [[nodiscard]] const DeviceProperty& prop(int id, const char* name) const {
        return server->device(id).properties.at(name);
    }
    FakePointerDevices* server = nullptr;
    std::unique_ptr<DesktopBackend> backend;
};

/// A USB mouse (three profiles), a mouse of an older driver (two), a laptop's touchpad and the XTEST
/// pointer.
Session usualSession(double speed = 0.0, std::vector<double> profiles = {1, 0, 0}) {
    // The older mouse keeps only the first two profile slots, so `profiles` needs at least two
    // entries; the default {1, 0, 0} gives it {1, 0}.
    std::vector<double> older(profiles.begin(), profiles.begin() + 2);
    // Only the two mice are the settings' pointers. The XTEST pointer is plain, and the touchpad,
    // at speed 0.5, must stay untouched.
    return Session({plainPointer(kXtest, "Virtual core XTEST pointer"),
                    libinputMouse(kMouse, "Velmora Gaming Mouse", speed, profiles),
                    libinputMouse(kOldMouse, "Older Mouse", speed, older),
                    libinputTouchpad(kTouchpad, "SynPS/2 Synaptics TouchPad", 0.5)});
}

}  // namespace

// Each case sets both mice to one speed and profile list and traces what read() reports. Libinput
// speed 0.0 reads as 10, 0.3 as 13, -0.6 as 4 and -1.0 as 1. The first or custom slot set means
// acceleration on, the middle slot alone means off, and no slot set leaves it Absent.
TEST(X11LibinputTest, PointersWithLibinputPropertiesCarrySpeedAndAcceleration) {
    const struct {
        double speed;
        std::vector<double> profiles;
        ReadStatus speedStatus;
        int speedValue;
        ReadStatus accelerationStatus;
        bool on;
    } cases[] = {
        {0.0, {1, 0, 0}, ReadStatus::Value, 10, ReadStatus::Value, true},
        {0.3, {0, 1, 0}, ReadStatus::Value, 13, ReadStatus::Value, false},
        {-1.0, {0, 0, 1}, ReadStatus::Value, 1, ReadStatus::Value, true},  // custom accelerates
        {-0.6, {0, 0, 0}, ReadStatus::Value, 4, ReadStatus::Absent, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        auto session = usualSession(c.speed, c.profiles);
        auto& x11 = *session.backend;
        // Both rows are available in every case, even when no profile slot is set, so availability
        // follows from the properties being present, not from their values.
        EXPECT_TRUE(x11.availability(Setting::Speed).available);
        EXPECT_TRUE(x11.availability(Setting::Acceleration).available);
        EXPECT_EQ(x11.availability(Setting::DoubleClick).reason, Reason::NoDoubleClickTime);
        // The location names only the two mice and leaves out the XTEST pointer and the touchpad.
        EXPECT_EQ(x11.location(),
                  "X display :9, libinput's properties of the pointers Velmora Gaming Mouse, Older Mouse");
        const auto values = x11.read();
        EXPECT_EQ(values.speed.status, c.speedStatus);
        EXPECT_EQ(values.speed.value, c.speedValue);
        EXPECT_EQ(values.acceleration.status, c.accelerationStatus);
        // Acceleration is compared only when read() gave a value, so the Absent case checks just
        // its status.
        if (values.acceleration.hasValue()) {
            EXPECT_EQ(values.acceleration.value.on(), c.on);
        }
    }
}

// What `xinput set-prop` would do on each: every pointer with the property, and nothing else.
TEST(X11LibinputTest, StepsAreWrittenToEveryPointerThatHasTheProperties) {
    // Both mice start at libinput speed 0.3 (13) with the first profile slot set, so step 3 and
    // acceleration off are real changes.
    auto session = usualSession(0.3);
    DesktopMouseSettings page(*session.backend);
    (void)page.refresh();

    // Step 3 of the speed row is written as libinput -0.6, the value that reads back as 4.
    auto report = page.chooseSpeedStep(3);
    EXPECT_TRUE(report.ok());
    EXPECT_EQ(report.speed.status, WriteStatus::Applied);
    EXPECT_EQ(report.acceleration.status, WriteStatus::NotRequested) << "only the row the user set";
    // Each mouse gets the same float, whatever its number of profile slots.
    for (const int id : {kMouse, kOldMouse}) {
        EXPECT_EQ(session.prop(id, "libinput Accel Speed"), floats({-0.6})) << id;
    }
    // The touchpad keeps its own speed and profile, as the desktops keep them apart from the mouse's.
    EXPECT_EQ(session.prop(kTouchpad, "libinput Accel Speed"), floats({0.5}));

    // Off sets only the second slot and keeps each list's length: three slots for the mouse, two
    // for the older one.
    report = page.setAcceleration(false);
    EXPECT_EQ(report.acceleration.status, WriteStatus::Applied);
    EXPECT_EQ(session.prop(kMouse, "libinput Accel Profile Enabled"), bytes({0, 1, 0}));
    EXPECT_EQ(session.prop(kOldMouse, "libinput Accel Profile Enabled"), bytes({0, 1}));
    report = page.setAcceleration(true);
    // On returns to the first slot alone.
    EXPECT_EQ(session.prop(kMouse, "libinput Accel Profile Enabled"), bytes({1, 0, 0}));

    // Nothing differs from what was just written, so Apply sends no property.
    report = page.applyAll();
    EXPECT_EQ(report.speed.status, WriteStatus::Unchanged);
    EXPECT_EQ(report.acceleration.status, WriteStatus::Unchanged);
    for (const auto& w : session.server->writes) EXPECT_NE(w.device, kXtest) << w.name;
    EXPECT_EQ(session.server->controlWrites, 0) << "libinput ignores the pointer control: it is left alone";
    // Two mice times three changes (speed, off, on) gives six writes; the final Apply adds none.
    EXPECT_EQ(session.server->writes.size(), 6U);
}

// The new mouse already holds -0.6, which is speed 4, and both have acceleration on through the
// first slot. So only the older mouse's 0.31 needs a write.
TEST(X11LibinputTest, APointerThatHoldsTheValueIsNotWrittenAgain) {
    auto fresh = Session({libinputMouse(kMouse, "Velmora Gaming Mouse", -0.6, {1, 0, 0}),
                          libinputMouse(kOldMouse, "Older Mouse", 0.31, {1, 0})});
    // The first field is the speed (4, libinput -0.6) and the second the acceleration, already on
    // in both mice.
    const auto report = fresh.backend->write({4, kAccelerationOn, std::nullopt, std::nullopt});
    EXPECT_EQ(report.speed.status, WriteStatus::Applied);
    EXPECT_EQ(report.acceleration.status, WriteStatus::Unchanged);
    // Exactly one property write reaches the server, and it is the older mouse's.
    ASSERT_EQ(fresh.server->writes.size(), 1U);
    EXPECT_EQ(fresh.server->writes[0].device, kOldMouse);
}

// One pointer's refusal is said with its name and the server's words; the others still take the value.
TEST(X11LibinputTest, ARefusingPointerIsNamedAndTheOthersTakeTheValue) {
    auto session = usualSession(0.0);
    // Every write to this id is refused. The detail must then carry the pointer's name with the
    // server's error.
    session.server->refusing.insert(kOldMouse);
    // Speed 2 is written as libinput -0.8.
    auto report = session.backend->write({2, std::nullopt, std::nullopt, std::nullopt});
    EXPECT_EQ(report.speed.status, WriteStatus::Failed);
    EXPECT_EQ(report.speed.reason, Reason::WriteFailed);
    EXPECT_NE(report.speed.detail.find("Older Mouse: BadAccess"), std::string::npos) << report.speed.detail;
    // The refusal does not stop the other pointers: the mouse still holds the new value.
    EXPECT_EQ(session.prop(kMouse, "libinput Accel Speed"), floats({-0.8}));

    // A device that offers no flat profile refuses acceleration off.
    auto flatless = Session({libinputMouse(kMouse, "Velmora Gaming Mouse", 0.0, {1, 0, 0})});
    // Only the first profile is offered, so a list with the second slot set is refused with
    // BadValue.
    flatless.server->device(kMouse).properties["libinput Accel Profiles Available"] = bytes({1, 0, 0});
    report = flatless.backend->write({std::nullopt, kAccelerationOff, std::nullopt, std::nullopt});
    EXPECT_EQ(report.acceleration.status, WriteStatus::Failed);
    EXPECT_NE(report.acceleration.detail.find("Velmora Gaming Mouse: BadValue"), std::string::npos)
        << report.acceleration.detail;
    EXPECT_FALSE(report.ok());
}

// With the XTEST pointer alone, no pointer has libinput's properties, so speed is unavailable and
// acceleration goes through the pointer control.
TEST(X11LibinputTest, WithoutLibinputPropertiesThePointerControlCarriesTheSwitch) {
    Session session({plainPointer(kXtest, "Virtual core XTEST pointer")});
    auto& x11 = *session.backend;
    EXPECT_EQ(x11.location(), "X display :9, the X server's pointer control (no pointer has libinput's properties)");
    EXPECT_EQ(x11.availability(Setting::Speed).reason, Reason::NoPointerSpeed);
    // The fake's pointer control reads as MouseSpeed 1, threshold 4 and no second threshold.
    EXPECT_EQ(x11.read().acceleration.value, (Acceleration{1, 4, 0}));
    // Speed 3 comes back Unavailable while acceleration off is still applied: each row is reported
    // on its own.
    const auto report = x11.write({3, kAccelerationOff, std::nullopt, std::nullopt});
    EXPECT_EQ(report.speed.status, WriteStatus::Unavailable);
    EXPECT_EQ(report.acceleration.status, WriteStatus::Applied);
    // Off sets the control to 1/1 and keeps the threshold of 4.
    EXPECT_EQ(session.server->control, (PointerControl{1, 1, 4}));
    // This path writes no device property at all.
    EXPECT_TRUE(session.server->writes.empty());
}

TEST(X11LibinputTest, NoDisplayNoSettings) {
    // A null device source stands for a display that could not be opened. The location then names
    // only the display.
    auto x11 = makeX11PointerBackend(nullptr, ":87");
    EXPECT_EQ(x11->location(), "X display :87");
    // Every setting, not only speed and acceleration, reports NoDisplay.
    for (const Setting s : kAllSettings) EXPECT_EQ(x11->availability(s).reason, Reason::NoDisplay);
    EXPECT_EQ(x11->write({3, kAccelerationOff, std::nullopt, std::nullopt}).speed.status, WriteStatus::Unavailable);
}
