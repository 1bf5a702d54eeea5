#pragma once
// The acceleration switch ("enhance pointer precision") as the three integers the page keeps:
// `MouseSpeed`, `MouseThreshold1`, `MouseThreshold2`.

namespace kqm::desktop {

struct Acceleration {
    int mouseSpeed = 0;
    int threshold1 = 0;
    int threshold2 = 0;

    /// The switch reads as on when any of the three is not 0.
    [[nodiscard]] constexpr bool on() const { return mouseSpeed != 0 || threshold1 != 0 || threshold2 != 0; }
    friend constexpr bool operator==(const Acceleration&, const Acceleration&) = default;
};

/// What switching acceleration on writes: speed 1, thresholds 6 and 10.
inline constexpr Acceleration kAccelerationOn{1, 6, 10};
inline constexpr Acceleration kAccelerationOff{0, 0, 0};

[[nodiscard]] constexpr Acceleration accelerationFor(bool on) { return on ? kAccelerationOn : kAccelerationOff; }

}  // namespace kqm::desktop
