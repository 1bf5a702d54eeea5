#pragma once
// The three rows of eleven steps on the Advanced page: pointer speed, double-click time and wheel lines,
// and how a desktop value falls onto a step. Step 0 means that the value matched no step.

#include <array>

namespace kqm::desktop {

inline constexpr int kStepCount = 11;
inline constexpr int kNoStep = 0;
/// The wheel row's "step" while the wheel scrolls one screen at a time.
inline constexpr int kOneScreenStep = -1;
/// The wheel lines value that means one screen at a time.
inline constexpr int kOneScreenLines = -1;

/// Pointer speed (`MouseSensitivity`, 1..20) of steps 1..11.
inline constexpr std::array<int, kStepCount> kSpeedTable{1, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20};
/// Double-click time in milliseconds (`DoubleClickSpeed`) of steps 1..11: slow to fast.
inline constexpr std::array<int, kStepCount> kDoubleClickTable{900, 830, 760, 690, 620, 550, 480, 410, 340, 270, 200};
/// Lines per wheel notch (`WheelScrollLines`) of steps 1..11.
inline constexpr std::array<int, kStepCount> kWheelTable{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

/// The shortest double-click time that still selects a step (step 11 reaches down to it).
inline constexpr int kShortestDoubleClick = 100;

[[nodiscard]] constexpr bool isStep(int step) { return step >= 1 && step <= kStepCount; }

/// The step whose speed equals `value` exactly, or kNoStep.
[[nodiscard]] int speedStepOf(int value);

/// The step of a double-click time: 900 ms exactly is step 1; below that each step covers the times from
/// its own table value up to the previous step's (830 <= t < 900 is step 2, ..., 270 <= t < 340 is step
/// 10), and step 11 reaches from 100 up to 270. Above 900 or below 100: kNoStep.
[[nodiscard]] int doubleClickStepOf(int milliseconds);

/// The step of a wheel lines value 1..11; kOneScreenStep for one screen at a time; kNoStep otherwise.
[[nodiscard]] int wheelStepOf(int lines);

/// The table values of a step 1..11 (callers check isStep first).
[[nodiscard]] int speedOfStep(int step);
[[nodiscard]] int doubleClickOfStep(int step);
[[nodiscard]] int wheelLinesOfStep(int step);

/// Whether step `step` (1..11) of a row whose chosen step is `chosen` shows lit. In the single-step style
/// (the layout's `DPILED_Status` 1) only the chosen step is lit, otherwise steps 1 up to the chosen one
/// are. A row with no step chosen (0, or -1 for the wheel row in one-screen mode) lights nothing.
[[nodiscard]] bool stepLit(int chosen, int step, bool singleStepStyle);

}  // namespace kqm::desktop
