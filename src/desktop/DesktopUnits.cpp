/*
 * Maps the page's speed 1..20 and acceleration switch to and from libinput speeds, GSettings
 * profile nicks, X11 profile flags and X pointer-control ratios. Every function is stateless, and
 * the readers clamp their input or return nothing when they cannot map it.
 */
#include "desktop/DesktopUnits.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kqm::desktop {

namespace {

/// Speed steps of 1 per libinput unit; dividing by it keeps 0.3 the double nearest 0.3.
constexpr double kSpeedsPerLibinput = 10.0;

struct ProfileRow {
    std::string_view nick;
    bool on;
};

// Written: the first row of each state.
constexpr std::array<ProfileRow, 3> kProfiles{{{"adaptive", true}, {"flat", false}, {"default", true}}};

/// The factor by which the pointer moves faster beyond the threshold when acceleration is on.
constexpr int kAcceleratedFactor = 2;

}  // namespace

// Speed 20 gives (20 - 10) / 10 = 1.0, and speed 1 gives -0.9.
double libinputSpeedOf(int speed) { return (speed - kMiddleSpeed) / kSpeedsPerLibinput; }

std::optional<int> speedOfLibinput(double libinputSpeed) {
    if (std::isnan(libinputSpeed)) return std::nullopt;
    const double clamped = std::clamp(libinputSpeed, -1.0, 1.0);
    // An input of -1.0 gives lround(0) = 0, which the next line lifts to speed 1; 0.34 gives
    // lround(13.4) = 13.
    const auto speed = static_cast<int>(std::lround(kMiddleSpeed + clamped * kSpeedsPerLibinput));
    return std::clamp(speed, kSlowestSpeed, kFastestSpeed);
}

std::string_view accelProfileOf(bool on) {
    // The first row with the state wins, so on is written as "adaptive" and never as "default";
    // both states have a row, so the end iterator is never dereferenced.
    return std::find_if(kProfiles.begin(), kProfiles.end(), [&](const ProfileRow& r) { return r.on == on; })->nick;
}

std::optional<bool> accelerationOnOfProfile(std::string_view nick) {
    const auto row =
        std::find_if(kProfiles.begin(), kProfiles.end(), [&](const ProfileRow& r) { return r.nick == nick; });
    if (row == kProfiles.end()) return std::nullopt;
    return row->on;
}

std::optional<bool> accelerationOnOfProfileFlags(const std::vector<double>& flags) {
    // Flag by flag: adaptive, flat, custom.
    constexpr std::array<bool, 3> kOnOfFlag{true, false, true};
    for (std::size_t i = 0; i < flags.size() && i < kOnOfFlag.size(); ++i) {
        // The first set flag decides, so {0, 1, 0} is off; flags past the third are never looked
        // at.
        if (flags[i] != 0) return kOnOfFlag[i];
    }
    return std::nullopt;
}

std::vector<double> profileFlagsOf(bool on, std::size_t count) {
    constexpr std::size_t kAdaptiveFlag = 0;
    constexpr std::size_t kFlatFlag = 1;
    // There are at least two flags so that both indices are in range: a count of 0 still yields
    // {1, 0} or {0, 1}.
    std::vector<double> flags(std::max<std::size_t>(count, 2), 0.0);
    flags[on ? kAdaptiveFlag : kFlatFlag] = 1.0;
    return flags;
}

PointerControl pointerControlOf(const Acceleration& acceleration, const PointerControl& current) {
    if (!acceleration.on()) return {1, 1, current.threshold};
    return {kAcceleratedFactor, 1, acceleration.threshold1};
}

Acceleration accelerationOfPointerControl(const PointerControl& control) {
    // A control of {2, 1, 4} reads as (1, 4, 0); a one-to-one control, a slower one or one with a
    // zero denominator reads as off.
    if (control.denominator <= 0 || control.numerator <= control.denominator) return kAccelerationOff;
    return {1, control.threshold, 0};
}

}  // namespace kqm::desktop
