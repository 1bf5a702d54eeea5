#pragma once
// The five controls of the desktop part of the Advanced page: three rows of steps and two switches.

#include <array>
#include <string_view>

namespace kqm::desktop {

enum class Setting {
    Speed,         ///< pointer speed row
    Acceleration,  ///< acceleration switch ("enhance pointer precision")
    DoubleClick,   ///< double-click time row
    WheelLines,    ///< wheel lines row
    OneScreen,     ///< one-screen-at-a-time switch of the wheel
};

inline constexpr std::array<Setting, 5> kAllSettings{Setting::Speed, Setting::Acceleration, Setting::DoubleClick,
                                                     Setting::WheelLines, Setting::OneScreen};

/// The setting's name for the command line and messages: "speed", "acceleration", "double-click",
/// "wheel", "one screen".
[[nodiscard]] std::string_view settingName(Setting setting);

}  // namespace kqm::desktop
