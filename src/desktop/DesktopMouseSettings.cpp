/*
 * Keeps the Advanced page's steps in line with a desktop backend. refresh() reads the desktop into
 * PageState and forgets which rows were chosen. Each choose or set action stores the user's step
 * or switch, marks its row as chosen and calls applyAll(). applyAll() writes only chosen rows the
 * desktop has, then copies each stored value back into the state. The wheel row also tracks
 * one-screen scrolling, the step it returns to, and the lines to restore when no step is
 * remembered.
 */
#include "desktop/DesktopMouseSettings.h"

namespace kqm::desktop {

DesktopValues DesktopMouseSettings::refresh() {
    auto values = backend_.read();
    chosen_ = {};  // the desktop holds what was chosen before, or what someone else put there since
    if (values.speed.hasValue()) {
        state_.speedValue = values.speed.value;
        // A speed that falls in no step leaves the previous step shown.
        if (const int step = speedStepOf(state_.speedValue); isStep(step)) state_.speedStep = step;
    }
    if (values.acceleration.hasValue()) state_.acceleration = values.acceleration.value;
    if (values.doubleClick.hasValue()) {
        state_.doubleClickTime = values.doubleClick.value;
        if (const int step = doubleClickStepOf(state_.doubleClickTime); isStep(step)) state_.doubleClickStep = step;
    }
    if (values.wheelLines.hasValue()) {
        state_.wheelLines = values.wheelLines.value;
        // A wheel value just read replaces any lines that were waiting to be restored.
        restoreLines_ = false;
        if (state_.wheelLines == kOneScreenLines) {
            // The row's step follows the switch, so that an Apply never undoes the one-screen scrolling
            // the page shows.
            state_.oneScreen = true;
            state_.wheelStep = kOneScreenStep;
            state_.rememberedWheelStep = 1;
        } else {
            state_.oneScreen = false;
            if (const int step = wheelStepOf(state_.wheelLines); isStep(step)) {
                state_.wheelStep = step;
            } else if (state_.wheelStep == kOneScreenStep) {
                state_.wheelStep = kNoStep;
            }
            state_.rememberedWheelStep = state_.wheelStep;
        }
    }
    return values;
}

DesktopWriteReport DesktopMouseSettings::refused(Setting setting) const {
    DesktopWriteReport report;
    // Only the refused setting's outcome is Unavailable, with the backend's reason; the rest stay
    // NotRequested.
    const auto outcome = WriteOutcome::unavailable(backend_.availability(setting).reason);
    switch (setting) {
        case Setting::Speed: report.speed = outcome; break;
        case Setting::Acceleration: report.acceleration = outcome; break;
        case Setting::DoubleClick: report.doubleClick = outcome; break;
        // One-screen scrolling is stored as wheel lines -1, so its refusal is reported under
        // wheelLines.
        case Setting::WheelLines:
        case Setting::OneScreen: report.wheelLines = outcome; break;
    }
    return report;
}

DesktopWriteReport DesktopMouseSettings::chooseSpeedStep(int step) {
    // A step outside 1..11 returns an empty report, all NotRequested, and writes nothing.
    if (!isStep(step)) return {};
    if (!available(Setting::Speed)) return refused(Setting::Speed);
    state_.speedStep = step;
    chosen_.speed = true;
    return applyAll();
}

DesktopWriteReport DesktopMouseSettings::chooseDoubleClickStep(int step) {
    if (!isStep(step)) return {};
    if (!available(Setting::DoubleClick)) return refused(Setting::DoubleClick);
    state_.doubleClickStep = step;
    chosen_.doubleClick = true;
    return applyAll();
}

DesktopWriteReport DesktopMouseSettings::chooseWheelStep(int step) {
    if (!isStep(step)) return {};
    if (!available(Setting::WheelLines)) return refused(Setting::WheelLines);
    // A chosen step ends one-screen scrolling, becomes the step to return to, and cancels any
    // pending restore of lines.
    state_.oneScreen = false;
    state_.wheelStep = step;
    state_.rememberedWheelStep = step;
    restoreLines_ = false;
    chosen_.wheel = true;
    return applyAll();
}

// Any nonzero acceleration value reads as on, so toggling then writes 0, 0, 0.
DesktopWriteReport DesktopMouseSettings::toggleAcceleration() { return setAcceleration(!state_.accelerationOn()); }

DesktopWriteReport DesktopMouseSettings::setAcceleration(bool on) {
    if (!available(Setting::Acceleration)) return refused(Setting::Acceleration);
    state_.acceleration = accelerationFor(on);
    chosen_.acceleration = true;
    return applyAll();
}

DesktopWriteReport DesktopMouseSettings::toggleOneScreen() { return setOneScreen(!state_.oneScreen); }

DesktopWriteReport DesktopMouseSettings::setOneScreen(bool on) {
    // Switching on needs the desktop's one-screen mode; switching off only its wheel lines.
    const Setting needed = on ? Setting::OneScreen : Setting::WheelLines;
    if (!available(needed)) return refused(needed);
    if (on) {
        // Records lines only on an off-to-on change with a positive count, so a second switch-on
        // cannot overwrite them with -1.
        if (!state_.oneScreen && state_.wheelLines > 0) linesBeforeOneScreen_ = state_.wheelLines;
        state_.oneScreen = true;
        state_.wheelStep = kOneScreenStep;
        restoreLines_ = false;
    } else {
        state_.oneScreen = false;
        state_.wheelStep = state_.rememberedWheelStep;
        // Example: 20 lines match no step, so the remembered step is kNoStep; restoreLines_
        // becomes true and applyAll() writes 20 back.
        restoreLines_ = !isStep(state_.wheelStep) && linesBeforeOneScreen_ > 0;
    }
    chosen_.wheel = true;
    return applyAll();
}

DesktopWriteReport DesktopMouseSettings::applyAll() {
    // Only rows the user set are written: a row shows the step a value falls into (400 ms lies in the
    // step of 340 ms), and a value the desktop does not store is its built-in default; writing either
    // back would change what the user never touched.
    DesktopChanges changes;
    if (chosen_.speed && isStep(state_.speedStep) && available(Setting::Speed))
        changes.speed = speedOfStep(state_.speedStep);
    if (chosen_.acceleration && available(Setting::Acceleration)) changes.acceleration = state_.acceleration;
    if (chosen_.doubleClick && isStep(state_.doubleClickStep) && available(Setting::DoubleClick))
        changes.doubleClick = doubleClickOfStep(state_.doubleClickStep);
    if (chosen_.wheel && available(Setting::WheelLines)) {
        // One case is taken in order: a real step, then one-screen (-1) if the desktop supports
        // it, then the remembered lines. If none applies, the wheel is not written.
        if (isStep(state_.wheelStep)) {
            changes.wheelLines = wheelLinesOfStep(state_.wheelStep);
        } else if (state_.wheelStep == kOneScreenStep && available(Setting::OneScreen)) {
            changes.wheelLines = kOneScreenLines;
        } else if (restoreLines_) {
            changes.wheelLines = linesBeforeOneScreen_;
        }
    }

    // The state follows only values the backend reports as stored; acceleration is already in the
    // state.
    auto report = backend_.write(changes);
    if (changes.speed && report.speed.stored()) state_.speedValue = *changes.speed;
    if (changes.doubleClick && report.doubleClick.stored()) state_.doubleClickTime = *changes.doubleClick;
    if (changes.wheelLines && report.wheelLines.stored()) {
        state_.wheelLines = *changes.wheelLines;
        // Restored lines are written once; later writes need a new switch-off.
        restoreLines_ = false;
    }
    return report;
}

}  // namespace kqm::desktop
