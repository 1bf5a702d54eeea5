#pragma once
// How the page's units map onto each desktop's own. Pure functions, so that every mapping has its own
// tests; the backends only move the results in and out of their stores.

#include <optional>
#include <string_view>
#include <vector>

#include "desktop/Acceleration.h"

namespace kqm::desktop {

inline constexpr int kSlowestSpeed = 1;
inline constexpr int kFastestSpeed = 20;
/// The speed that means "no change" on every desktop: libinput's 0, the middle of 1..20.
inline constexpr int kMiddleSpeed = 10;

// Pointer speed as libinput takes it (GSettings "speed", KDE "XLbInptPointerAcceleration", the X11
// device property "libinput Accel Speed"): -1..1, 0 being the device's default. Speed 10 is 0, each
// speed step of 1 is 0.1, so 20 is 1 and 1 is -0.9: the page's steps 1..11 (speeds 1, 2, 4, .. 20) are
// -0.9, -0.8, -0.6, -0.4, -0.2, 0, 0.2, 0.4, 0.6, 0.8 and 1. libinput's -1 is read as speed 1 (step 1)
// but never written; a value between two speeds reads as the nearer speed, and one between steps
// (an odd speed such as 13 for 0.3) shows no step.

/// The libinput speed of speed 1..20.
[[nodiscard]] double libinputSpeedOf(int speed);
/// The speed 1..20 nearest to a libinput speed (values beyond -1..1 count as the ends); nothing for NaN.
[[nodiscard]] std::optional<int> speedOfLibinput(double libinputSpeed);

// Acceleration as libinput profiles: "adaptive" accelerates, "flat" does not. GNOME's "default" leaves
// the choice to libinput, whose default for mice is adaptive.

/// The GSettings "accel-profile" nick a switch state is written as.
[[nodiscard]] std::string_view accelProfileOf(bool on);
/// The switch state of a GSettings "accel-profile" nick; nothing for an unknown nick.
[[nodiscard]] std::optional<bool> accelerationOnOfProfile(std::string_view nick);
/// The switch state of the X11 device property "libinput Accel Profile Enabled": one flag per profile,
/// in the order adaptive, flat and (newer drivers) custom, the profile in use set. Flat is off;
/// adaptive and custom accelerate. Nothing when no flag is set.
[[nodiscard]] std::optional<bool> accelerationOnOfProfileFlags(const std::vector<double>& flags);
/// The flags that select adaptive (on) or flat (off), as many as the device has (at least two).
[[nodiscard]] std::vector<double> profileFlagsOf(bool on, std::size_t count);

/// The three integers a desktop that keeps only a switch is read as.
[[nodiscard]] constexpr Acceleration accelerationOfSwitch(bool on) { return accelerationFor(on); }

// The X server's pointer control: beyond `threshold` pixels per motion event the pointer moves
// numerator/denominator times as far. Acceleration on doubles the motion beyond `MouseThreshold1`;
// off moves it one to one and leaves the threshold as it is.

struct PointerControl {
    int numerator = 1;
    int denominator = 1;
    int threshold = 0;
    friend constexpr bool operator==(const PointerControl&, const PointerControl&) = default;
};

/// The pointer control that carries `acceleration`; `current` gives the threshold kept when off.
[[nodiscard]] PointerControl pointerControlOf(const Acceleration& acceleration, const PointerControl& current);
/// The three integers of a pointer control: off (0, 0, 0) when it does not speed the pointer up,
/// else (1, threshold, 0): the X server has one threshold only.
[[nodiscard]] Acceleration accelerationOfPointerControl(const PointerControl& control);

}  // namespace kqm::desktop
