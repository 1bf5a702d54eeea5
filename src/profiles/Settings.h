#pragma once
// The single settings of `kqm2710ctl get` and `set`, named "cpi.count", "cpi.level.3", "button.game.5",
// ... Each is read from the decoded parameters. A `set` is the window's Apply with these controls changed:
// the image is read as the window reads it (editor::readParameters), the settings change the parameter
// values and the button codes, and editor::applyParameters writes them, so the tool changes exactly the
// bytes the window would.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/DeviceImage.h"
#include "config/Parameters.h"
#include "editor/EditorState.h"
#include "skin/TextLookup.h"

namespace kqm::profiles {

/// What a setting is written into: the parameter values as the window shows them, and the editor's state
/// for the button codes (and the AIM level a new AIM key button takes).
struct SettingEdits {
    config::ParameterEdits& edits;
    editor::EditorState& state;
    const skin::TextLookup& english;
};

/// A family of settings: one setting named by its stem, or `count` of them named "stem.1" .. "stem.N".
struct SettingFamily {
    std::string_view stem;
    int count;                   ///< 0 for a single setting
    std::string_view valueForm;  ///< the values it takes, for people
    std::string_view about;
    /// The value as `set` takes it back.
    std::string (*get)(const config::Parameters& p, int number, const skin::TextLookup& english);
    /// Writes the value; returns what is wrong with it, empty when it was taken.
    std::string (*set)(SettingEdits& target, int number, std::string_view value);
    /// What the change must not bring (the parameters decoded before and after it); empty when it brings
    /// nothing wrong. What was so before is written back as the window does.
    std::string (*check)(const config::Parameters& before, const config::Parameters& after, int number);
};

[[nodiscard]] std::span<const SettingFamily> settingFamilies();

/// The rest of the parameter values, which a JSON profile holds besides the settings (get and set do not
/// offer them: the lamp's kind or the stored ids would change what the mouse is).
[[nodiscard]] std::span<const SettingFamily> profileFamilies();

/// lighting.mode and lighting.step of a mouse with the normal lamp, in a profile: steady (0) or CPI breathing
/// (1), and no steps.
[[nodiscard]] std::span<const SettingFamily> normalLampFamilies();

/// The rules of the families given, as when all of them are given at once (nothing was so before): one
/// line per problem, empty when `after` brings none.
[[nodiscard]] std::string checkRules(std::span<const SettingFamily* const> families, const config::Parameters& after);

/// One setting: its family and its number (1-based; 0 for a single setting).
struct SettingRef {
    const SettingFamily* family = nullptr;
    int number = 0;
    [[nodiscard]] std::string name() const;
};

[[nodiscard]] std::optional<SettingRef> findSetting(std::string_view name);

/// Every setting, in the order of the table.
[[nodiscard]] std::vector<SettingRef> allSettings();

[[nodiscard]] std::string getSetting(const SettingRef& setting, const config::Parameters& parameters,
                                     const skin::TextLookup& english);

struct SettingChange {
    SettingRef setting;
    std::string value;
};

/// Checks a value's form without the mouse (an empty string when it is well formed): values that depend on
/// the mouse's other settings are checked by applySettings.
[[nodiscard]] std::string checkValueForm(const SettingChange& change, const skin::TextLookup& english);

/// Applies the changes to `image` as the window's Apply does with those controls changed (damaged sections
/// take the built-in defaults, as when the window reads them). On any error `image` is left as it was and
/// the error is returned (one line per problem); an empty string means every change was taken.
[[nodiscard]] std::string applySettings(std::span<const SettingChange> changes, config::DeviceImage& image,
                                        const skin::TextLookup& english);

}  // namespace kqm::profiles
