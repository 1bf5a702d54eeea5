/*
 * Drives DesktopMouseSettings against an in-memory FakeDesktop and checks two things: how a read
 * picks a step for each row, and which rows a later write carries. The page reads through
 * refresh() and keeps what it saw in state(). Each choose…, toggle… or setOneScreen call writes at
 * once and returns a report per setting, while applyAll() repeats only the rows chosen since the
 * last read. The fake logs every DesktopChanges, so lastWrite() shows which optional fields a
 * write carried and writes.empty() proves nothing was written.
 */
#include "desktop/DesktopMouseSettings.h"

#include <gtest/gtest.h>

#include "desktop/FakeDesktop.h"

using namespace kqm::desktop;
using kqm::desktop::test::FakeDesktop;

namespace {

// page_ is built from desktop_, which works only because desktop_ is declared first and so is
// constructed before it.
class DesktopMouseSettingsTest : public ::testing::Test {
protected:
    FakeDesktop desktop_;
    DesktopMouseSettings page_{desktop_};
};

}  // namespace

// What the desktop holds, and the steps and switches the page shows after reading it.
TEST_F(DesktopMouseSettingsTest, ReadingSelectsSteps) {
    // One table row: what the fake desktop stores (nullopt for a value it lacks), and the steps,
    // one-screen flag and acceleration switch the page should show after one refresh.
    struct Case {
        const char* what;
        std::optional<int> speed, doubleClick, wheel;
        std::optional<Acceleration> acceleration;
        int speedStep, doubleClickStep, wheelStep;
        bool oneScreen, accelerationOn;
    };
    // Sensitivity 10 maps to step 6 and 11 to no step; 550 ms and 500 ms fall in steps 6 and 7,
    // 900 ms in step 1 and 950 ms in none; wheel -1 is the one-screen step and 20 lines match no
    // step; a non-zero threshold alone, as in {0, 0, 10}, already counts as on.
    const Case cases[] = {
        {"sensitivity 10", 10, 550, 3, kAccelerationOff, 6, 6, 3, false, false},
        {"sensitivity 11 matches no step", 11, 900, 3, kAccelerationOn, kNoStep, 1, 3, false, true},
        {"double-click 500", 10, 500, 3, std::nullopt, 6, 7, 3, false, false},
        {"double-click 950", 10, 950, 3, std::nullopt, 6, kNoStep, 3, false, false},
        {"wheel -1", 10, 500, -1, std::nullopt, 6, 7, kOneScreenStep, true, false},
        {"wheel 20", 10, 500, 20, std::nullopt, 6, 7, kNoStep, false, false},
        {"nothing stored", std::nullopt, std::nullopt, std::nullopt, std::nullopt, kNoStep, kNoStep, kNoStep, false,
         false},
        {"acceleration from any threshold", 10, 500, 3, Acceleration{0, 0, 10}, 6, 7, 3, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh desktop and page per case, so no case sees steps kept from an earlier read.
        FakeDesktop desktop;
        desktop.speed = c.speed;
        desktop.doubleClick = c.doubleClick;
        desktop.wheelLines = c.wheel;
        desktop.acceleration = c.acceleration;
        DesktopMouseSettings page(desktop);
        (void)page.refresh();
        const auto& s = page.state();
        EXPECT_EQ(s.speedStep, c.speedStep);
        EXPECT_EQ(s.doubleClickStep, c.doubleClickStep);
        EXPECT_EQ(s.wheelStep, c.wheelStep);
        EXPECT_EQ(s.oneScreen, c.oneScreen);
        // The wheel steps are enabled exactly when one-screen scrolling is off.
        EXPECT_EQ(s.wheelStepsEnabled(), !c.oneScreen);
        EXPECT_EQ(s.accelerationOn(), c.accelerationOn);
        // Raw values are kept even without a matching step, and an absent value shows as 0.
        EXPECT_EQ(s.speedValue, c.speed.value_or(0));
        EXPECT_EQ(s.doubleClickTime, c.doubleClick.value_or(0));
        EXPECT_EQ(s.wheelLines, c.wheel.value_or(0));
        // refresh() never writes, not even to fill in absent values.
        EXPECT_TRUE(desktop.writes.empty()) << "reading writes nothing";
    }
}

TEST_F(DesktopMouseSettingsTest, SensitivityElevenKeepsItsValueUntilAStepIsChosen) {
    desktop_.speed = 11;
    desktop_.doubleClick = 950;
    (void)page_.refresh();
    // A plain read followed by applyAll() writes nothing: 11 and 950 have no step, and only chosen
    // rows are written.
    auto report = page_.applyAll();
    EXPECT_TRUE(report.ok());
    EXPECT_FALSE(desktop_.lastWrite().speed) << "a value without a step is not rewritten";
    EXPECT_FALSE(desktop_.lastWrite().doubleClick);
    EXPECT_EQ(desktop_.speed, 11);

    // Speed step 3 writes that step's value, 4, which the page then shows as its speed;
    // double-click stays at 950.
    report = page_.chooseSpeedStep(3);
    EXPECT_EQ(report.speed.status, WriteStatus::Applied);
    EXPECT_EQ(desktop_.speed, 4);
    EXPECT_EQ(page_.state().speedValue, 4);
    EXPECT_EQ(desktop_.doubleClick, 950) << "double-click still has no step";
}

// A chosen step is written from its table; rows only read keep every value the desktop holds, also one
// between two steps (500 ms lies in the step of 480 ms) and the desktop's own default it does not store.
TEST_F(DesktopMouseSettingsTest, OnlyTheRowsTheUserSetAreWritten) {
    desktop_.speed = 10;
    desktop_.doubleClick = 500;
    desktop_.wheelLines = 3;
    desktop_.acceleration = kAccelerationOff;
    (void)page_.refresh();
    // 500 ms is shown as step 7 although step 7's own time is 480 ms, as choosing it below shows.
    EXPECT_EQ(page_.state().doubleClickStep, 7);
    (void)page_.chooseSpeedStep(11);
    auto written = desktop_.lastWrite();
    // Step 11 writes speed 20 and leaves every other field nullopt, so the desktop keeps 500 ms
    // rather than 480.
    EXPECT_EQ(written.speed, 20);
    EXPECT_FALSE(written.doubleClick);
    EXPECT_FALSE(written.wheelLines);
    EXPECT_FALSE(written.acceleration);
    EXPECT_EQ(desktop_.doubleClick, 500);
    (void)page_.applyAll();  // Apply and Confirm: the same rows again, nothing else
    // applyAll() repeats the speed row chosen earlier and still leaves double-click out.
    written = desktop_.lastWrite();
    EXPECT_EQ(written.speed, 20);
    EXPECT_FALSE(written.doubleClick);
    // A row the user sets to the step it showed is written from the table.
    (void)page_.chooseDoubleClickStep(7);
    // Choosing the step already shown still writes, turning 500 into the table's 480.
    EXPECT_EQ(desktop_.doubleClick, 480);
    EXPECT_EQ(page_.state().doubleClickTime, 480);
    // After the next read nothing is chosen any more.
    (void)page_.refresh();
    (void)page_.applyAll();
    written = desktop_.lastWrite();
    // refresh() forgets the chosen rows, so the following applyAll() carries no field at all.
    EXPECT_FALSE(written.speed || written.doubleClick || written.wheelLines || written.acceleration);
}

// The switch writes {1, 6, 10} when turning on and all zeros when turning off; {2, 0, 0} read from
// the desktop counts as on, so toggling it writes off.
TEST_F(DesktopMouseSettingsTest, AccelerationSwitchWritesOneSixTen) {
    desktop_.acceleration = kAccelerationOff;
    (void)page_.refresh();
    auto report = page_.toggleAcceleration();
    EXPECT_EQ(report.acceleration.status, WriteStatus::Applied);
    EXPECT_EQ(desktop_.acceleration, (Acceleration{1, 6, 10}));
    EXPECT_TRUE(page_.state().accelerationOn());
    report = page_.toggleAcceleration();
    EXPECT_EQ(desktop_.acceleration, (Acceleration{0, 0, 0}));
    // Any non-zero integer counts as on: the switch turns it off.
    desktop_.acceleration = Acceleration{2, 0, 0};
    (void)page_.refresh();
    (void)page_.toggleAcceleration();
    EXPECT_EQ(desktop_.acceleration, kAccelerationOff);
}

TEST_F(DesktopMouseSettingsTest, OneScreenReadThenSwitchedOffSelectsStepOne) {
    desktop_.wheelLines = -1;
    (void)page_.refresh();
    // A stored -1 that was only read is not written back by applyAll().
    EXPECT_EQ(page_.applyAll().wheelLines.status, WriteStatus::NotRequested) << "the desktop keeps it";
    const auto report = page_.toggleOneScreen();
    EXPECT_EQ(report.wheelLines.status, WriteStatus::Applied);
    // With only -1 ever read, switching one-screen off selects wheel step 1 and writes 1 line.
    EXPECT_EQ(desktop_.wheelLines, 1);
    EXPECT_FALSE(page_.state().oneScreen);
    EXPECT_EQ(page_.state().wheelStep, 1);
    EXPECT_TRUE(page_.state().wheelStepsEnabled());
}

TEST_F(DesktopMouseSettingsTest, WheelTwentyStaysUntilAWheelStepIsClicked) {
    desktop_.wheelLines = 20;
    (void)page_.refresh();
    (void)page_.chooseSpeedStep(6);
    // Choosing a speed step leaves the unmatched 20 lines unwritten.
    EXPECT_FALSE(desktop_.lastWrite().wheelLines);
    EXPECT_EQ(desktop_.wheelLines, 20);
    (void)page_.chooseWheelStep(4);
    EXPECT_EQ(desktop_.wheelLines, 4);
    // A clicked wheel step both writes its lines and becomes the remembered step.
    EXPECT_EQ(page_.state().rememberedWheelStep, 4);
}

TEST_F(DesktopMouseSettingsTest, OneScreenOnAndOffReturnsToTheRememberedStep) {
    desktop_.wheelLines = 5;
    (void)page_.refresh();
    (void)page_.toggleOneScreen();
    // Switching on writes -1 and disables the steps; switching off writes back 5 and reselects
    // step 5.
    EXPECT_EQ(desktop_.wheelLines, -1);
    EXPECT_EQ(page_.state().wheelStep, kOneScreenStep);
    EXPECT_FALSE(page_.state().wheelStepsEnabled());
    (void)page_.toggleOneScreen();
    EXPECT_EQ(desktop_.wheelLines, 5);
    EXPECT_EQ(page_.state().wheelStep, 5);
}

// Lines without a step (20) come back when one-screen scrolling is switched off again, rather than the
// desktop staying at one screen while the switch shows off.
TEST_F(DesktopMouseSettingsTest, OneScreenOffRestoresLinesThatHadNoStep) {
    desktop_.wheelLines = 20;
    (void)page_.refresh();
    (void)page_.setOneScreen(true);
    EXPECT_EQ(desktop_.wheelLines, -1);
    (void)page_.setOneScreen(false);
    // Switching off restores the 20 lines read before, even though no step matches them.
    EXPECT_EQ(desktop_.wheelLines, 20);
    EXPECT_EQ(page_.state().wheelStep, kNoStep);
    (void)page_.chooseSpeedStep(2);
    // The restore is a one-off write: later writes carry no wheel field.
    EXPECT_FALSE(desktop_.lastWrite().wheelLines) << "restored once, then left alone";
}

// A re-read that matches no step keeps the chosen step; a re-read of -1 after a step switches the row.
TEST_F(DesktopMouseSettingsTest, ReReadingKeepsOrReplacesSteps) {
    desktop_.speed = 4;
    desktop_.doubleClick = 480;
    desktop_.wheelLines = 7;
    (void)page_.refresh();
    desktop_.speed = 5;
    desktop_.doubleClick = 2000;
    desktop_.wheelLines = -1;
    (void)page_.refresh();
    // Speed 5 and 2000 ms match no step, so steps 3 and 7 from the first read stay, while the
    // shown speed follows to 5.
    EXPECT_EQ(page_.state().speedStep, 3);
    EXPECT_EQ(page_.state().speedValue, 5);
    EXPECT_EQ(page_.state().doubleClickStep, 7);
    EXPECT_TRUE(page_.state().oneScreen);
    // After a re-read of -1 the remembered wheel step is 1, not the 7 read before.
    EXPECT_EQ(page_.state().rememberedWheelStep, 1);
    (void)page_.applyAll();
    EXPECT_FALSE(desktop_.lastWrite().wheelLines) << "Apply leaves the one-screen mode the desktop holds";
    desktop_.wheelLines = 20;
    (void)page_.refresh();
    // A re-read of 20 after -1 clears one-screen and shows no step, and Apply again writes no
    // wheel field.
    EXPECT_FALSE(page_.state().oneScreen);
    EXPECT_EQ(page_.state().wheelStep, kNoStep);
    (void)page_.applyAll();
    EXPECT_FALSE(desktop_.lastWrite().wheelLines);
}

TEST_F(DesktopMouseSettingsTest, StepsOutsideTheRowChangeNothing) {
    desktop_.speed = 10;
    (void)page_.refresh();
    // 0, 12 and -1 lie outside every row's steps: each choose call reports NotRequested, nothing
    // is written and the shown step 6 survives.
    for (int step : {0, 12, -1}) {
        const auto report = page_.chooseSpeedStep(step);
        EXPECT_EQ(report.speed.status, WriteStatus::NotRequested);
        EXPECT_EQ(page_.chooseDoubleClickStep(step).doubleClick.status, WriteStatus::NotRequested);
        EXPECT_EQ(page_.chooseWheelStep(step).wheelLines.status, WriteStatus::NotRequested);
    }
    EXPECT_TRUE(desktop_.writes.empty());
    EXPECT_EQ(page_.state().speedStep, 6);
}

TEST_F(DesktopMouseSettingsTest, SettingsTheDesktopLacksAreRefusedAndNeverWritten) {
    desktop_.missing = {{Setting::WheelLines, Reason::NoWheelLines},
                        {Setting::OneScreen, Reason::NoOneScreenScrolling}};
    desktop_.speed = 10;
    (void)page_.refresh();
    // The fake lacks wheel lines and one-screen, so choosing a wheel step reports Unavailable with
    // its reason and writes nothing.
    auto report = page_.chooseWheelStep(5);
    EXPECT_EQ(report.wheelLines.status, WriteStatus::Unavailable);
    EXPECT_EQ(report.wheelLines.reason, Reason::NoWheelLines);
    EXPECT_TRUE(desktop_.writes.empty());
    report = page_.toggleOneScreen();
    EXPECT_EQ(report.wheelLines.reason, Reason::NoOneScreenScrolling);
    // The refused toggle leaves the page showing one-screen off.
    EXPECT_FALSE(page_.state().oneScreen);
    report = page_.chooseSpeedStep(2);
    EXPECT_TRUE(report.ok());
    // A later write for another row leaves the missing wheel field out instead of failing the
    // report.
    EXPECT_FALSE(desktop_.lastWrite().wheelLines);
    EXPECT_EQ(page_.availability(Setting::WheelLines).reason, Reason::NoWheelLines);
}

// KDE keeps wheel lines but cannot scroll a screen: a stored -1 still shows, and switching it off works.
TEST_F(DesktopMouseSettingsTest, OneScreenCanBeLeftWhereItCannotBeChosen) {
    // Only one-screen is missing: a stored -1 still reads as one-screen, leaving it writes 1 line,
    // and choosing it again is Unavailable while the desktop keeps 1.
    desktop_.missing = {{Setting::OneScreen, Reason::NoOneScreenScrolling}};
    desktop_.wheelLines = -1;
    (void)page_.refresh();
    EXPECT_TRUE(page_.state().oneScreen);
    EXPECT_EQ(page_.setOneScreen(false).wheelLines.status, WriteStatus::Applied);
    EXPECT_EQ(desktop_.wheelLines, 1);
    EXPECT_EQ(page_.setOneScreen(true).wheelLines.status, WriteStatus::Unavailable);
    EXPECT_EQ(desktop_.wheelLines, 1);
}

TEST_F(DesktopMouseSettingsTest, AccelerationNeverReadIsNotWritten) {
    desktop_.failReads = true;
    // With every read failing, acceleration is reported Failed and the page holds no read
    // acceleration.
    const auto values = page_.refresh();
    EXPECT_EQ(values.acceleration.status, ReadStatus::Failed);
    desktop_.failReads = false;
    (void)page_.chooseDoubleClickStep(2);
    EXPECT_FALSE(desktop_.lastWrite().acceleration) << "zeros that were never read would switch it off";
    // Double-click step 2 writes 830 ms alone; the unread acceleration stays out of the write.
    EXPECT_EQ(desktop_.lastWrite().doubleClick, 830);
}

TEST_F(DesktopMouseSettingsTest, FailedWritesAreReportedAndLeaveTheValues) {
    desktop_.speed = 10;
    desktop_.doubleClick = 500;
    (void)page_.refresh();
    desktop_.failWrites = true;
    // With writes failing, the report carries the fake's detail text, and the page keeps speed 10
    // as the desktop's value while already showing step 1.
    const auto report = page_.chooseSpeedStep(1);
    EXPECT_FALSE(report.ok());
    EXPECT_EQ(report.speed.status, WriteStatus::Failed);
    EXPECT_EQ(report.speed.detail, "broken store");
    EXPECT_EQ(page_.state().speedValue, 10) << "the desktop still has the old speed";
    EXPECT_EQ(page_.state().speedStep, 1) << "the row shows the click";
}
