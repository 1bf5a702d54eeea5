/*
 * Checks the conversions between the page's speed scale and libinput's speed, between the
 * acceleration switch and libinput's profile names, and between Acceleration values and the X
 * server's pointer control. Each test walks a table of inputs and expected results, printing the
 * input on failure.
 */
#include "desktop/DesktopUnits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace kqm::desktop;

TEST(DesktopUnitsTest, SpeedToLibinput) {
    // The cases fit libinput = (speed - 10) / 10: speed 4 gives -0.6 and 20 gives 1.0.
    const struct {
        int speed;
        double libinput;
    } cases[] = {{1, -0.9}, {2, -0.8}, {4, -0.6}, {10, 0.0}, {13, 0.3}, {18, 0.8}, {20, 1.0}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(libinputSpeedOf(c.speed), c.libinput) << c.speed;
}

TEST(DesktopUnitsTest, LibinputToSpeedRoundsAndClamps) {
    // The reverse rounds to the nearest speed and clamps: 0.06 gives 10.6 and so 11, -0.26 gives
    // 7.4 and so 7, -1.0 and -5.0 clamp to 1, 5.0 clamps to 20, and NaN gives no speed.
    const struct {
        double libinput;
        int speed;
    } cases[] = {{0.0, 10},  {-0.9, 1},  {-1.0, 1}, {1.0, 20}, {0.04, 10},
                 {0.06, 11}, {-0.26, 7}, {5.0, 20}, {-5.0, 1}, {0.2, 12}};
    for (const auto& c : cases) EXPECT_EQ(speedOfLibinput(c.libinput), c.speed) << c.libinput;
    EXPECT_EQ(speedOfLibinput(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
}

TEST(DesktopUnitsTest, EverySpeedSurvivesTheTripThroughLibinput) {
    for (int speed = kSlowestSpeed; speed <= kFastestSpeed; ++speed) {
        EXPECT_EQ(speedOfLibinput(libinputSpeedOf(speed)), speed);
        // Every speed also stays within libinput's -1..1 range.
        EXPECT_LE(std::abs(libinputSpeedOf(speed)), 1.0);
    }
}

TEST(DesktopUnitsTest, AccelerationProfiles) {
    EXPECT_EQ(accelProfileOf(true), "adaptive");
    EXPECT_EQ(accelProfileOf(false), "flat");
    // "default" counts as accelerating; an unknown profile such as "custom", or an empty name,
    // gives nullopt.
    const struct {
        const char* nick;
        std::optional<bool> on;
    } cases[] = {{"adaptive", true}, {"flat", false}, {"default", true}, {"custom", std::nullopt}, {"", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(accelerationOnOfProfile(c.nick), c.on) << c.nick;
    EXPECT_EQ(accelerationOfSwitch(true), (Acceleration{1, 6, 10}));
    EXPECT_EQ(accelerationOfSwitch(false), (Acceleration{0, 0, 0}));
}

TEST(DesktopUnitsTest, PointerControlCarriesTheSwitchAndFirstThreshold) {
    // Switching on keeps the server's 2/1 ratio with threshold 6, switching off writes 1/1 but
    // keeps threshold 4, and an Acceleration's own threshold 3 replaces 4.
    const PointerControl xDefault{2, 1, 4};
    const struct {
        const char* what;
        Acceleration acceleration;
        PointerControl control;
    } toX[] = {
        {"on", kAccelerationOn, {2, 1, 6}},
        {"off keeps the threshold", kAccelerationOff, {1, 1, 4}},
        {"own threshold", {1, 3, 0}, {2, 1, 3}},
    };
    for (const auto& c : toX) EXPECT_EQ(pointerControlOf(c.acceleration, xDefault), c.control) << c.what;

    // Reading back, a ratio above 1 is on with its threshold as threshold1, while 1/1, 3/4 and a
    // zero denominator are off; 5/2 beyond 0 gives {1, 0, 0}.
    const struct {
        PointerControl control;
        Acceleration acceleration;
    } fromX[] = {
        {{2, 1, 4}, {1, 4, 0}}, {{1, 1, 4}, kAccelerationOff}, {{3, 4, 2}, kAccelerationOff},
        {{5, 2, 0}, {1, 0, 0}}, {{2, 0, 4}, kAccelerationOff},
    };
    for (const auto& c : fromX) {
        EXPECT_EQ(accelerationOfPointerControl(c.control), c.acceleration)
            << c.control.numerator << '/' << c.control.denominator << " beyond " << c.control.threshold;
    }
}

TEST(DesktopUnitsTest, SwitchedOnPointerControlReadsBackOn) {
    // Even from a 1/1 server ratio, switching on writes a control that reads back as on with
    // threshold 6, and switching that off reads back as off.
    const auto written = pointerControlOf(kAccelerationOn, {1, 1, 0});
    EXPECT_TRUE(accelerationOfPointerControl(written).on());
    EXPECT_EQ(accelerationOfPointerControl(written).threshold1, 6);
    EXPECT_FALSE(accelerationOfPointerControl(pointerControlOf(kAccelerationOff, written)).on());
}
