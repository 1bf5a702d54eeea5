/*
 * Names each Setting for the command line and messages by searching a five-row table, one row for
 * each enumerator.
 */
#include "desktop/Setting.h"

#include <algorithm>

namespace kqm::desktop {

namespace {

struct SettingRow {
    Setting setting;
    std::string_view name;
};

constexpr std::array<SettingRow, 5> kSettingNames{{
    {Setting::Speed, "speed"},
    {Setting::Acceleration, "acceleration"},
    {Setting::DoubleClick, "double-click"},
    {Setting::WheelLines, "wheel"},
    {Setting::OneScreen, "one screen"},
}};

}  // namespace

std::string_view settingName(Setting setting) {
    // The result is read without testing for end(), so each Setting must have a row in the table.
    return std::find_if(kSettingNames.begin(), kSettingNames.end(),
                        [&](const SettingRow& r) { return r.setting == setting; })
        ->name;
}

}  // namespace kqm::desktop
