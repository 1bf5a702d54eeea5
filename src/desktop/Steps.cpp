/*
 * Turns desktop values into steps 1..11 and back through the tables of Steps.h. Speed and wheel
 * lines need an exact table value, while double-click times fall into ranges; values that fit
 * nothing give kNoStep. stepLit then decides which steps of a row are drawn lit.
 */
#include "desktop/Steps.h"

#include <algorithm>
#include <cassert>

namespace kqm::desktop {

namespace {

int exactStep(const std::array<int, kStepCount>& table, int value) {
    const auto it = std::find(table.begin(), table.end(), value);
    // Steps count from 1: speed 8 sits at index 4 and is step 5, while speed 3 is in no row and
    // gives kNoStep.
    return it == table.end() ? kNoStep : static_cast<int>(it - table.begin()) + 1;
}

int tableValue(const std::array<int, kStepCount>& table, int step) {
    assert(isStep(step));
    // The assert works only in debug builds; elsewhere a step outside 1..11 indexes past the
    // table, which is why callers test isStep first.
    return table[static_cast<std::size_t>(step - 1)];
}

}  // namespace

int speedStepOf(int value) { return exactStep(kSpeedTable, value); }

int doubleClickStepOf(int milliseconds) {
    if (milliseconds == kDoubleClickTable.front()) return 1;
    // Steps 2..10 each start at their own table value; step 11 starts lower, at the shortest time.
    for (int step = 2; step <= kStepCount; ++step) {
        const int upper = tableValue(kDoubleClickTable, step - 1);
        const int lower = step == kStepCount ? kShortestDoubleClick : tableValue(kDoubleClickTable, step);
        if (milliseconds >= lower && milliseconds < upper) return step;
    }
    return kNoStep;
}

int wheelStepOf(int lines) {
    // The one-screen value -1 is tested first; the wheel table holds only 1..11.
    if (lines == kOneScreenLines) return kOneScreenStep;
    return exactStep(kWheelTable, lines);
}

int speedOfStep(int step) { return tableValue(kSpeedTable, step); }
int doubleClickOfStep(int step) { return tableValue(kDoubleClickTable, step); }
int wheelLinesOfStep(int step) { return tableValue(kWheelTable, step); }

// With chosen 3, step 2 is lit in the row style but not in the single-step style; a chosen kNoStep
// or kOneScreenStep lights nothing.
bool stepLit(int chosen, int step, bool singleStepStyle) {
    if (!isStep(chosen) || !isStep(step)) return false;
    return singleStepStyle ? step == chosen : step <= chosen;
}

}  // namespace kqm::desktop
