#pragma once
// The desktop part of the Advanced page without its widgets: the chosen step of each row, the two
// switches, how the desktop's values are read into steps and how the steps are written back.
//
// The window uses it like this:
//   - at start and after every read of the mouse: refresh(); redraw the rows from state();
//   - a click on a step of a row: chooseSpeedStep(n), chooseDoubleClickStep(n), chooseWheelStep(n);
//   - a click on a switch: toggleAcceleration(), toggleOneScreen();
//   - on Apply and Confirm: applyAll().
// Every action that changes a value applies the settings the user set since the last read, and returns
// what the desktop did with each one; a row only read is never written back. A row the desktop does not have is shown
// disabled with availability(setting).reason; its clicks change nothing and report it unavailable. The state is never
// saved anywhere: the desktop holds the values. The backend must outlive the object; everything runs on the caller's
// thread (a write to a store takes a few milliseconds).

#include "desktop/Acceleration.h"
#include "desktop/DesktopBackend.h"
#include "desktop/Steps.h"

namespace kqm::desktop {

struct PageState {
    int speedStep = kNoStep;  ///< 1..11, or kNoStep when the desktop's speed matched no step
    int speedValue = 0;       ///< the desktop's speed, 1..20 (0 until read)
    Acceleration acceleration{};
    int doubleClickStep = kNoStep;
    int doubleClickTime = 0;            ///< milliseconds (0 until read)
    int wheelStep = kNoStep;            ///< 1..11, kNoStep, or kOneScreenStep while the wheel scrolls one screen
    int rememberedWheelStep = kNoStep;  ///< where the wheel row returns when one-screen scrolling is switched off
    int wheelLines = 0;                 ///< lines per notch, -1 = one screen (0 until read)
    bool oneScreen = false;             ///< the one-screen switch

    [[nodiscard]] bool accelerationOn() const { return acceleration.on(); }
    /// The wheel steps and their numbers are disabled while the wheel scrolls one screen at a time.
    [[nodiscard]] bool wheelStepsEnabled() const { return !oneScreen; }
};

class DesktopMouseSettings {
public:
    explicit DesktopMouseSettings(DesktopBackend& backend) : backend_(backend) {}

    /// Reads the desktop's values into the page. A value the desktop does not hold, or one that matches
    /// no step, leaves the row's step as it was (kNoStep at first). Returns what was read, value by value.
    [[nodiscard]] DesktopValues refresh();

    /// A click on step 1..11 of a row: chooses it and applies all settings. Other numbers change nothing
    /// and write nothing (the report is empty).
    DesktopWriteReport chooseSpeedStep(int step);
    DesktopWriteReport chooseDoubleClickStep(int step);
    /// Also remembered as the step the one-screen switch returns to. Choosing a wheel step switches
    /// one-screen scrolling off (the window disables the steps meanwhile; the command line may ask).
    DesktopWriteReport chooseWheelStep(int step);

    /// The acceleration switch: on writes `MouseSpeed` 1, `MouseThreshold1` 6, `MouseThreshold2` 10; off
    /// writes 0, 0, 0. Then applies all settings.
    DesktopWriteReport toggleAcceleration();
    DesktopWriteReport setAcceleration(bool on);

    /// The one-screen switch: on makes the wheel row's step -1 and disables its steps; off returns to the
    /// remembered step. Then applies all settings.
    DesktopWriteReport toggleOneScreen();
    DesktopWriteReport setOneScreen(bool on);

    /// Writes every row the user set since the last refresh() (a row without a step keeps the desktop's
    /// value; a row only read is never written, nor is a locked or missing one), then tells the desktop:
    /// after each change above, and on Apply and Confirm.
    DesktopWriteReport applyAll();

    [[nodiscard]] const PageState& state() const { return state_; }
    [[nodiscard]] Availability availability(Setting setting) const { return backend_.availability(setting); }
    [[nodiscard]] DesktopBackend& backend() { return backend_; }

private:
    [[nodiscard]] bool available(Setting setting) const { return backend_.availability(setting).available; }
    [[nodiscard]] DesktopWriteReport refused(Setting setting) const;

    DesktopBackend& backend_;
    PageState state_;
    /// The lines the wheel had before one-screen scrolling was switched on, written back when it is
    /// switched off and no wheel step is remembered (a value such as 20 that matches no step).
    int linesBeforeOneScreen_ = 0;
    bool restoreLines_ = false;
    /// The rows the user set since the desktop was last read: only these are written.
    struct ChosenRows {
        bool speed = false;
        bool acceleration = false;
        bool doubleClick = false;
        bool wheel = false;
    };
    ChosenRows chosen_;
};

}  // namespace kqm::desktop
