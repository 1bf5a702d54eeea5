/*
 * Names each single setting of the tool, turns it to text from decoded parameters, parses text
 * back into the editor's control values, and checks the result. Each family in the tables holds
 * three function pointers. `get` reads a `Parameters`, `set` writes a `SettingEdits` (the
 * parameter edits, or the editor state for button codes and the AIM level), and `check` compares
 * the parameters decoded before and after a change. `findSetting` and `allSettings` search only
 * `kFamilies`; the profile and normal-lamp tables are reached through their spans. `applySettings`
 * runs every `set`, then `applyParameters`, then decodes again and runs each distinct `check`
 * once, and writes `image` only when nothing went wrong.
 */
#include "profiles/Settings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>

#include "editor/ParameterApply.h"
#include "profiles/ButtonFunctionWords.h"

namespace kqm::profiles {

namespace {

using config::Parameters;
using config::layout::kCpiValues;
using config::layout::kKeyCount;
using config::layout::kMaxLevels;
using config::layout::kMinLevels;
using config::layout::kNorLedColourNames;
using config::layout::kNoValue;

// The word shown for an unset byte (kNoValue) and taken by setters: level values and colours store
// -1 for it, while aim.cpi takes it and changes nothing.
constexpr std::string_view kNone = "none";
// The number of keymode.rgb settings, one colour for each of the two key modes.
constexpr int kKeyModeColours = 2;
constexpr int kMcuModes = config::layout::kMcuModeCount;
constexpr int kMaxStep = config::layout::kMaxMcuStep;

// Takes the whole text as a decimal int or nothing: "12x" stops at 'x', so end falls short and the
// result is nullopt; an empty text, a leading '+' or space, or a value too large for int also
// gives nullopt.
std::optional<int> number(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Builds e.g. "a level count from 2 to 7" for the messages of numberIn.
std::string outOfRange(std::string_view what, int low, int high) {
    return std::string(what) + " from " + std::to_string(low) + " to " + std::to_string(high);
}

/// A whole number from low to high, or what is wrong.
std::string numberIn(std::string_view text, int low, int high, std::optional<int>& into, std::string_view what) {
    const auto value = number(text);
    // On failure `into` is left untouched and the message reads e.g. "give a step from 0 to 255".
    if (!value || *value < low || *value > high) return "give " + outOfRange(what, low, high);
    into = *value;
    return {};
}

// Eight chars hold '#', six hex digits and the terminator; the caller must pass at least three
// bytes, e.g. {255, 0, 16} gives "#FF0010".
std::string rgbText(std::span<const std::uint8_t> bytes) {
    std::array<char, 8> text{};
    std::snprintf(text.data(), text.size(), "#%02X%02X%02X", bytes[0], bytes[1], bytes[2]);
    return text.data();
}

/// "#RRGGBB", "RRGGBB" or "R,G,B" (each 0..255).
std::optional<std::array<int, 3>> parseRgb(std::string_view text) {
    std::array<int, 3> rgb{};
    // Comma form: exactly three decimal parts, each 0..255.
    if (text.find(',') != std::string_view::npos) {
        for (std::size_t part = 0; part < 3; ++part) {
            const auto comma = text.find(',');
            // A comma must follow parts 1 and 2 and none may follow part 3: "1,2" fails at the
            // second part and "1,2,3,4" at the third.
            if ((comma == std::string_view::npos) != (part == 2)) return std::nullopt;
            const auto value = number(text.substr(0, comma));
            if (!value || *value < 0 || *value > 0xFF) return std::nullopt;
            rgb[part] = *value;
            // After the third part nothing is left to parse.
            text = part == 2 ? std::string_view() : text.substr(comma + 1);
        }
        return rgb;
    }
    // Hex form: an optional '#', then exactly six digits.
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6) return std::nullopt;
    for (std::size_t part = 0; part < 3; ++part) {
        const auto digits = text.substr(2 * part, 2);
        // Each pair is read as base 16, upper or lower case, and must use both characters.
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + 2, rgb[part], 16);
        if (ec != std::errc() || end != digits.data() + 2) return std::nullopt;
    }
    return rgb;
}

template <std::size_t N>
std::string setRgb(std::array<std::optional<int>, N>& into, std::size_t first, std::string_view value) {
    // Writes the three entries from `first` on, e.g. first 3 fills entries 3, 4 and 5; on a bad
    // colour nothing is written.
    const auto rgb = parseRgb(value);
    if (!rgb) return "give a colour as #RRGGBB or R,G,B (0 to 255 each)";
    for (std::size_t i = 0; i < 3; ++i) into[first + i] = (*rgb)[i];
    return {};
}

// Turns a 1-based setting number into an array index; callers pass numbers of at least 1.
std::size_t at(int number) { return static_cast<std::size_t>(number - 1); }

// cpi.count
std::string getLevelCount(const Parameters& p, int, const skin::TextLookup&) { return std::to_string(p.levelCount); }
std::string setLevelCount(SettingEdits& t, int, std::string_view value) {
    std::optional<int> count;
    if (auto error = numberIn(value, kMinLevels, kMaxLevels, count, "a level count"); !error.empty()) return error;
    // Stores the position in the list of counts, not the count: with the range 2..7 the table
    // gives, 5 levels become item 3.
    t.edits.levelCountItem = *count - kMinLevels;
    return {};
}
bool inUseWithoutValue(const Parameters& p, int level) {
    // A level is in use when it is not above levelCount; it lacks a value when its stored byte
    // maps to no CPI through cpiValue.
    return level <= p.levelCount && !config::layout::cpiValue(p.levelValues[at(level)]);
}
// Reports only problems that `after` has and `before` had not, so a mouse that was already so is
// not refused; the setting number is unused.
std::string checkLevels(const Parameters& before, const Parameters& p, int) {
    std::string problems;
    // The loop also stops at kMaxLevels, so at(level) stays inside levelValues even when
    // levelCount is larger.
    for (int level = 1; level <= p.levelCount && level <= kMaxLevels; ++level) {
        // A level that was in use without a value keeps its 0xFF, as the window writes it back.
        if (inUseWithoutValue(p, level) && !inUseWithoutValue(before, level)) {
            problems += "level " + std::to_string(level) + " is in use but has no CPI value (give cpi.level." +
                        std::to_string(level) + " a value, or lower cpi.count)\n";
        }
    }
    // currentLevel is 0-based and levelCount a count, so current ≥ count is past the last level in
    // use: count 3 with currentLevel 3 (level 4) is reported.
    const auto aboveCount = [](const Parameters& q) { return q.currentLevel >= q.levelCount; };
    if (aboveCount(p) && !aboveCount(before)) {
        problems += "the current level " + std::to_string(p.currentLevel + 1) + " is above the level count " +
                    std::to_string(p.levelCount) + " (cpi.current and cpi.count go together)\n";
    }
    return problems;
}

// cpi.current
std::string getCurrentLevel(const Parameters& p, int, const skin::TextLookup&) {
    // Stored 0-based, shown 1-based; setCurrentLevel subtracts the 1 again.
    return std::to_string(p.currentLevel + 1);
}
std::string setCurrentLevel(SettingEdits& t, int, std::string_view value) {
    std::optional<int> level;
    if (auto error = numberIn(value, 1, kMaxLevels, level, "a level"); !error.empty()) return error;
    t.edits.currentLevel = *level - 1;
    return {};
}

// cpi.level.N
std::string getLevelValue(const Parameters& p, int n, const skin::TextLookup&) {
    const std::uint8_t index = p.levelValues[at(n)];
    if (const auto cpi = config::layout::cpiValue(index)) return std::to_string(*cpi);
    // A byte that neither maps to a CPI nor is kNoValue shows as "invalid:N", which setLevelValue
    // will not take back.
    return index == kNoValue ? std::string(kNone) : "invalid:" + std::to_string(index);
}
std::string setLevelValue(SettingEdits& t, int n, std::string_view value) {
    if (value == kNone) {
        // Item -1 is the control with no choice, the counterpart of kNone.
        t.edits.levelValueItems[at(n)] = -1;
        return {};
    }
    const auto cpi = number(value);
    // The item is the value's position in kCpiValues, not the CPI itself; text that is no number
    // goes straight to end() and is refused.
    const auto found = cpi ? std::find(kCpiValues.begin(), kCpiValues.end(), *cpi) : kCpiValues.end();
    if (found == kCpiValues.end())
        return "give one of 500, 800, 1000, 1200, 1600, 2000, 2400, 3200, 4000, 4800, 6400 or none";
    t.edits.levelValueItems[at(n)] = static_cast<int>(found - kCpiValues.begin());
    return {};
}

// cpi.colour.N
std::string getLevelColour(const Parameters& p, int n, const skin::TextLookup&) {
    const std::uint8_t index = p.levelColours[at(n)];
    // The stored byte indexes the colour names; kNoValue shows as "none", and any other byte past
    // the table as "invalid:N".
    if (index < kNorLedColourNames.size()) return std::string(kNorLedColourNames[index]);
    return index == kNoValue ? std::string(kNone) : "invalid:" + std::to_string(index);
}
std::string setLevelColour(SettingEdits& t, int n, std::string_view value) {
    if (value == kNone) {
        t.edits.levelColourItems[at(n)] = -1;
        return {};
    }
    // The name must match exactly, so case matters.
    const auto found = std::find(kNorLedColourNames.begin(), kNorLedColourNames.end(), value);
    if (found == kNorLedColourNames.end()) return "give red, green, yellow, blue, purple, cyan, white or none";
    t.edits.levelColourItems[at(n)] = static_cast<int>(found - kNorLedColourNames.begin());
    return {};
}

// cpi.rgb.N
std::string getLevelRgb(const Parameters& p, int n, const skin::TextLookup&) {
    // levelRgb holds three bytes per level, so level n starts at byte 3·(n-1).
    return rgbText(std::span<const std::uint8_t>(p.levelRgb).subspan(3 * at(n), 3));
}
std::string setLevelRgb(SettingEdits& t, int n, std::string_view value) {
    return setRgb(t.edits.levelRgb, 3 * at(n), value);
}

// keymode
std::string getKeyMode(const Parameters& p, int, const skin::TextLookup&) { return p.gameKeyMode ? "game" : "office"; }
std::string setKeyMode(SettingEdits& t, int, std::string_view value) {
    if (value != "office" && value != "game") return "give office or game";
    // Item 0 is office and 1 is game, the order of the key-mode control.
    t.edits.keyModeItem = value == "game" ? 1 : 0;
    return {};
}

// keymode.rgb.N
std::string getKeyModeRgb(const Parameters& p, int n, const skin::TextLookup&) {
    // Packed like levelRgb: three bytes per key mode, office first.
    return rgbText(std::span<const std::uint8_t>(p.keyModeRgb).subspan(3 * at(n), 3));
}
std::string setKeyModeRgb(SettingEdits& t, int n, std::string_view value) {
    return setRgb(t.edits.keyModeRgb, 3 * at(n), value);
}

// lighting.mode
std::string getLightingMode(const Parameters& p, int, const skin::TextLookup&) { return std::to_string(p.ledMode); }
std::string setLightingMode(SettingEdits& t, int, std::string_view value) {
    std::optional<int> mode;
    if (auto error = numberIn(value, 1, kMcuModes, mode, "a lighting mode"); !error.empty()) return error;
    // The mode is 1-based in text and in ledMode, but the control item is 0-based.
    t.edits.mcuModeItem = *mode - 1;
    return {};
}
// Refuses any mode on the normal lamp. On the MCU lamp the mode must be in range and marked
// offered in mcuModes; the range test comes first so at() never indexes past mcuModes.
std::string checkLightingMode(const Parameters&, const Parameters& p, int) {
    if (p.ledType != config::LedType::Mcu) return "the mouse's normal lamp has one lighting mode only\n";
    if (p.ledMode < 1 || p.ledMode > kMcuModes || !p.mcuModes[at(p.ledMode)]) {
        std::string offered;
        for (int mode = 1; mode <= kMcuModes; ++mode) {
            // Lists the offered modes separated by commas, e.g. "1, 3, 4".
            if (p.mcuModes[at(mode)]) offered += (offered.empty() ? "" : ", ") + std::to_string(mode);
        }
        return "the mouse does not offer lighting mode " + std::to_string(p.ledMode) + " (it offers " + offered + ")\n";
    }
    return {};
}

// lighting.step
std::string getLightingStep(const Parameters& p, int, const skin::TextLookup&) { return std::to_string(p.mcuStep); }
std::string setLightingStep(SettingEdits& t, int, std::string_view value) {
    // Writes straight into mcuStep; a bad value leaves it unset.
    return numberIn(value, 0, kMaxStep, t.edits.mcuStep, "a step");
}
std::string checkLightingStep(const Parameters&, const Parameters& p, int) {
    // The step is checked only against the lamp kind, not against the mode.
    return p.ledType == config::LedType::Mcu ? std::string() : "the mouse's normal lamp has no steps\n";
}

// lighting.led
std::string getLamp(const Parameters& p, int, const skin::TextLookup&) { return p.ledOff ? "off" : "on"; }
std::string setLamp(SettingEdits& t, int, std::string_view value) {
    if (value != "on" && value != "off") return "give on or off";
    // ledOff is true for "off", so the stored flag is the inverse of "on".
    t.edits.ledOff = value == "off";
    return {};
}

// button.office.N, button.game.N
std::uint8_t aimLevelOf(const Parameters& p) { return p.aimLevel.value_or(0); }

std::string getOfficeButton(const Parameters& p, int n, const skin::TextLookup& english) {
    // With no AIM level stored, AIM key buttons are named with level 0.
    return buttonFunctionWord(p.officeKeys[at(n)], english, aimLevelOf(p));
}
std::string getGameButton(const Parameters& p, int n, const skin::TextLookup& english) {
    return buttonFunctionWord(p.gameKeys[at(n)], english, aimLevelOf(p));
}
std::string setButton(int keyMode, SettingEdits& t, int n, std::string_view value) {
    // A new AIM key button takes the AIM level the window holds, as the function menu gives it.
    const auto level = static_cast<std::uint8_t>(std::clamp(t.state.aimLevel, 0, 0xFF));
    const auto code = parseButtonFunction(value, t.english, level);
    if (!code) return "give a function name (left, right, middle, playpause, ...), a key (Ctrl+C) or six hex digits";
    // Key mode 1 is office and 2 is game; assignCode returning false means the number names no
    // button, reported with that number.
    if (!t.state.assignCode(keyMode, n, *code)) return "there is no button " + std::to_string(n);
    return {};
}
std::string setOfficeButton(SettingEdits& t, int n, std::string_view value) { return setButton(1, t, n, value); }
std::string setGameButton(SettingEdits& t, int n, std::string_view value) { return setButton(2, t, n, value); }
// The left key may sit on any button, but each key mode must keep at least one.
std::string checkLeftKey(const std::array<keys::KeyCode, kKeyCount>& codes, std::string_view mode) {
    if (std::find(codes.begin(), codes.end(), keys::kLeftKey) != codes.end()) return {};
    return "the " + std::string(mode) + " buttons would have no left button (every key mode keeps one)\n";
}
std::string checkOfficeButtons(const Parameters&, const Parameters& p, int) {
    return checkLeftKey(p.officeKeys, "office");
}
std::string checkGameButtons(const Parameters&, const Parameters& p, int) { return checkLeftKey(p.gameKeys, "game"); }

// For families with no rule beyond their value's form.
std::string noCheck(const Parameters&, const Parameters&, int) { return {}; }

// Shared by both button families as the form shown to people.
constexpr std::string_view kButtonForm =
    "a function word (left, right, middle, b4, b5, fire, cpii, ...), Ctrl+C, or 6 hex digits";

// The only table findSetting and allSettings search, in listing order. The three cpi families
// share checkLevels, so a change to any of them checks count, current level and values together.
constexpr std::array<SettingFamily, 12> kFamilies{{
    {"cpi.count", 0, "2..7", "the number of CPI levels in use", getLevelCount, setLevelCount, checkLevels},
    {"cpi.current", 0, "1..7", "the current CPI level", getCurrentLevel, setCurrentLevel, checkLevels},
    {"cpi.level", kMaxLevels, "500|800|1000|1200|1600|2000|2400|3200|4000|4800|6400|none", "the CPI value of a level",
     getLevelValue, setLevelValue, checkLevels},
    {"cpi.colour", kMaxLevels, "red|green|yellow|blue|purple|cyan|white|none", "the normal lamp's colour of a level",
     getLevelColour, setLevelColour, noCheck},
    {"cpi.rgb", kMaxLevels, "#RRGGBB|R,G,B", "the MCU lamp's colour of a level", getLevelRgb, setLevelRgb, noCheck},
    {"keymode", 0, "office|game", "the current key mode", getKeyMode, setKeyMode, noCheck},
    {"keymode.rgb", kKeyModeColours, "#RRGGBB|R,G,B", "the colour of key mode 1 (office) or 2 (game)", getKeyModeRgb,
     setKeyModeRgb, noCheck},
    {"lighting.mode", 0, "1..7", "the MCU lamp's lighting mode (one the mouse offers)", getLightingMode,
     setLightingMode, checkLightingMode},
    {"lighting.step", 0, "0..7", "the MCU lamp's current step", getLightingStep, setLightingStep, checkLightingStep},
    {"lighting.led", 0, "on|off", "the lamp switched on or off", getLamp, setLamp, noCheck},
    {"button.office", static_cast<int>(kKeyCount), kButtonForm, "the function of a button in key mode 1 (office)",
     getOfficeButton, setOfficeButton, checkOfficeButtons},
    {"button.game", static_cast<int>(kKeyCount), kButtonForm, "the function of a button in key mode 2 (game)",
     getGameButton, setGameButton, checkGameButtons},
}};

// ---------------------------------------------------------------------------------------------------
// The fields a JSON profile holds besides the settings: the rest of the parameter values.

std::string onOff(bool on) { return on ? "on" : "off"; }
// On a bad value `into` is left as it was.
std::string setOnOff(std::optional<bool>& into, std::string_view value) {
    if (value != "on" && value != "off") return "give on or off";
    into = value == "on";
    return {};
}

std::string getSensor(const Parameters& p, int, const skin::TextLookup&) {
    // With no sensorItem the raw code matched no orientation and is shown as "invalid:code".
    if (!p.sensorItem) return "invalid:" + std::to_string(p.sensorCode);
    return std::string(config::layout::kSensorOrientations[static_cast<std::size_t>(*p.sensorItem)].name);
}
std::string setSensor(SettingEdits& t, int, std::string_view value) {
    const auto& all = config::layout::kSensorOrientations;
    // Matches the orientation name exactly; on failure the message lists every name in table
    // order.
    const auto found = std::find_if(all.begin(), all.end(), [&](const auto& o) { return o.name == value; });
    if (found == all.end()) {
        std::string names;
        for (const auto& o : all) names += (names.empty() ? "" : ", ") + std::string(o.name);
        return "give one of " + names;
    }
    t.edits.sensorItem = static_cast<int>(found - all.begin());
    return {};
}

std::string getLampKind(const Parameters& p, int, const skin::TextLookup&) {
    return p.ledType == config::LedType::Normal ? "normal" : "mcu";
}
std::string setLampKind(SettingEdits& t, int, std::string_view value) {
    if (value != "normal" && value != "mcu") return "give normal or mcu";
    // Anything but the two words is refused before ledType is touched.
    t.edits.ledType = value == "normal" ? config::LedType::Normal : config::LedType::Mcu;
    return {};
}

std::string getBySwitch(const Parameters& p, int, const skin::TextLookup&) { return onOff(p.ledSwitchByMCpi); }
std::string setBySwitch(SettingEdits& t, int, std::string_view v) { return setOnOff(t.edits.ledSwitchByMCpi, v); }
std::string getModeByL(const Parameters& p, int, const skin::TextLookup&) { return onOff(p.ledModeByLCpi); }
std::string setModeByL(SettingEdits& t, int, std::string_view v) { return setOnOff(t.edits.ledModeByLCpi, v); }
std::string getFireFn(const Parameters& p, int, const skin::TextLookup&) { return onOff(p.fireFnWithFn); }
std::string setFireFn(SettingEdits& t, int, std::string_view v) { return setOnOff(t.edits.fireFnWithFn, v); }
std::string getScan(const Parameters& p, int, const skin::TextLookup&) { return onOff(p.threeLineScan); }
std::string setScan(SettingEdits& t, int, std::string_view v) { return setOnOff(t.edits.threeLineScan, v); }

// The stored flag says the mode is not saved, so "on" (kept) is its inverse.
std::string getKept(const Parameters& p, int, const skin::TextLookup&) { return onOff(!p.keyModeNotSaved); }
std::string setKept(SettingEdits& t, int, std::string_view value) {
    std::optional<bool> kept;
    if (auto error = setOnOff(kept, value); !error.empty()) return error;
    // Inverts back to the stored sense: "on" stores keyModeNotSaved false.
    t.edits.keyModeNotSaved = !*kept;
    return {};
}

std::string getSwitchMethod(const Parameters& p, int n, const skin::TextLookup&) {
    // One on/off per switch method, numbered 1.. as in the family's text.
    return onOff(p.switchMethods[at(n)]);
}
std::string setSwitchMethod(SettingEdits& t, int n, std::string_view v) {
    return setOnOff(t.edits.switchMethods[at(n)], v);
}

std::string getLedCount(const Parameters& p, int, const skin::TextLookup&) {
    // With no ledCount the raw code fits no count and is shown as "invalid:code".
    return p.ledCount ? std::to_string(*p.ledCount) : "invalid:" + std::to_string(p.ledCountCode);
}
std::string setLedCount(SettingEdits& t, int, std::string_view value) {
    return numberIn(value, config::layout::kMinLedCount, config::layout::kMaxLedCount, t.edits.ledCount,
                    "an LED count");
}

// Whether the MCU lamp offers mode n; checkLightingMode reads the same flags.
std::string getOffered(const Parameters& p, int n, const skin::TextLookup&) { return onOff(p.mcuModes[at(n)]); }
std::string setOffered(SettingEdits& t, int n, std::string_view v) { return setOnOff(t.edits.mcuModes[at(n)], v); }

std::string getBreathStep(const Parameters& p, int, const skin::TextLookup&) { return std::to_string(p.breathStep); }
std::string setBreathStep(SettingEdits& t, int, std::string_view v) {
    // The whole byte range 0..255.
    return numberIn(v, 0, 0xFF, t.edits.breathStep, "a step");
}

std::string getVendorId(const Parameters& p, int, const skin::TextLookup&) { return std::to_string(p.storedVendorId); }
std::string setVendorId(SettingEdits& t, int, std::string_view v) {
    // Only one byte of the id is stored, so 0..255.
    return numberIn(v, 0, 0xFF, t.edits.storedVendorId, "an id byte");
}
std::string getProductId(const Parameters& p, int, const skin::TextLookup&) {
    return std::to_string(p.storedProductId);
}
std::string setProductId(SettingEdits& t, int, std::string_view v) {
    return numberIn(v, 0, 0xFF, t.edits.storedProductId, "an id byte");
}

// aim.cpi: the CPI of the AIM key; every AIM key button takes it.
std::string getAimCpi(const Parameters& p, int, const skin::TextLookup&) {
    // Reads the CPI through the same map as the levels, so an unmapped byte shows "invalid:N".
    if (!p.aimLevel) return std::string(kNone);
    if (const auto cpi = config::layout::cpiValue(*p.aimLevel)) return std::to_string(*cpi);
    return "invalid:" + std::to_string(*p.aimLevel);
}
std::string setAimCpi(SettingEdits& t, int, std::string_view value) {
    // "none" is taken but leaves the AIM level as it is.
    if (value == kNone) return {};
    const auto cpi = number(value);
    const auto found = cpi ? std::find(kCpiValues.begin(), kCpiValues.end(), *cpi) : kCpiValues.end();
    if (found == kCpiValues.end())
        return "give one of 500, 800, 1000, 1200, 1600, 2000, 2400, 3200, 4000, 4800, 6400 or none";
    // Writes the editor state, not the edits: it reaches the mouse only through AIM key buttons
    // set after it, since setButton reads t.state.aimLevel, so within one list aim.cpi must come
    // before those buttons.
    t.state.aimLevel = static_cast<int>(found - kCpiValues.begin());
    return {};
}

std::string getYOffset(const Parameters& p, int n, const skin::TextLookup&) {
    return std::to_string(p.yOffsets[at(n)]);
}
std::string setYOffset(SettingEdits& t, int n, std::string_view v) {
    // The range of a signed byte.
    return numberIn(v, -128, 127, t.edits.yOffsets[at(n)], "a correction");
}
std::string getFireRgb(const Parameters& p, int n, const skin::TextLookup&) {
    // Three bytes per fire macro, as with the level colours.
    return rgbText(std::span<const std::uint8_t>(p.fireColours).subspan(3 * at(n), 3));
}
std::string setFireRgb(SettingEdits& t, int n, std::string_view value) {
    return setRgb(t.edits.fireColours, 3 * at(n), value);
}

// The text counts shots; getShots shows fireCount + 1, while the set item starts at kMinShots,
// e.g. 10 shots become item 8.
constexpr int kMinShots = 2;
constexpr int kMaxShots = 256;
std::string getShots(const Parameters& p, int, const skin::TextLookup&) { return std::to_string(p.fireCount + 1); }
std::string setShots(SettingEdits& t, int, std::string_view value) {
    std::optional<int> shots;
    if (auto error = numberIn(value, kMinShots, kMaxShots, shots, "a number of shots"); !error.empty()) return error;
    t.edits.fireCountItem = *shots - kMinShots;
    return {};
}
std::string getInterval(const Parameters& p, int, const skin::TextLookup&) {
    // fireTime is stored in steps; the text is milliseconds.
    return std::to_string(p.fireTime * config::layout::kFireTimeStepMs);
}
std::string setInterval(SettingEdits& t, int, std::string_view value) {
    constexpr int step = config::layout::kFireTimeStepMs;
    const auto ms = number(value);
    // The interval must be a whole number of steps up to 255 steps: with the 8 ms step the table
    // names, 96 stores 12 and 100 is refused.
    if (!ms || *ms < 0 || *ms > 0xFF * step || *ms % step != 0)
        return "give an interval in ms from 0 to " + std::to_string(0xFF * step) + " in steps of " +
               std::to_string(step);
    t.edits.fireTime = *ms / step;
    return {};
}

// lighting.mode and lighting.step of the normal lamp: CPI breathing off (0) or on (1), no steps.
std::string setNormalLampMode(SettingEdits& t, int, std::string_view value) {
    // The normal lamp keeps its mode in norLedCpiBreath, not in mcuModeItem; only "0" and "1" are
    // taken.
    if (value != "0" && value != "1") return "the normal lamp takes lighting mode 0 (steady) or 1 (CPI breathing)";
    t.edits.norLedCpiBreath = value == "1";
    return {};
}
std::string setNormalLampStep(SettingEdits&, int, std::string_view value) {
    // Takes only "0" and writes nothing.
    if (value != "0") return "the normal lamp has no steps: give 0";
    return {};
}

// Not searched by findSetting, so get and set cannot name these; they reach callers through
// profileFamilies.
constexpr std::array<SettingFamily, 18> kProfileFamilies{{
    {"aim.cpi", 0, "500..6400|none", "the AIM key's CPI value", getAimCpi, setAimCpi, noCheck},
    {"sensor.orientation", 0, "0°|90°|180°|270°|X mirrored|...", "how the sensor is turned", getSensor, setSensor,
     noCheck},
    {"lighting.lamp", 0, "normal|mcu", "the kind of lamp", getLampKind, setLampKind, noCheck},
    {"lighting.by-m-cpi", 0, "on|off", "M+CPI switches the lamp", getBySwitch, setBySwitch, noCheck},
    {"lighting.mode-by-l-cpi", 0, "on|off", "L+CPI changes the lighting mode", getModeByL, setModeByL, noCheck},
    {"lighting.led-count", 0, "4..13", "the MCU lamp's LEDs", getLedCount, setLedCount, noCheck},
    {"lighting.three-line-scan", 0, "on|off", "the MCU lamp's 3-line scan", getScan, setScan, noCheck},
    {"lighting.offered", config::layout::kMcuModeCount, "on|off", "the MCU lamp offers this mode", getOffered,
     setOffered, noCheck},
    {"lighting.breath-step", 0, "0..255", "the normal lamp's breathing step", getBreathStep, setBreathStep, noCheck},
    {"keymode.kept", 0, "on|off", "the key mode is kept when the mouse is unplugged", getKept, setKept, noCheck},
    {"keymode.switch", static_cast<int>(config::layout::kSwitchMethodCount), "on|off",
     "the key mode switches by 1 a long middle press, 2 a long CPI press, 3 the gun key", getSwitchMethod,
     setSwitchMethod, noCheck},
    {"fire.with-fn", 0, "on|off", "the fire function on Fn+left", getFireFn, setFireFn, noCheck},
    {"fire.y", static_cast<int>(config::layout::kFireMacros), "-128..127", "the Y correction of a fire macro",
     getYOffset, setYOffset, noCheck},
    {"fire.rgb", static_cast<int>(config::layout::kFireMacros), "#RRGGBB", "the colour of a fire macro", getFireRgb,
     setFireRgb, noCheck},
    {"fire.shots", 0, "2..256", "the rapid fire's shots", getShots, setShots, noCheck},
    {"fire.interval", 0, "0..2040", "the rapid fire's interval in ms, in steps of 8", getInterval, setInterval,
     noCheck},
    {"ids.vendor", 0, "0..255", "the vendor id byte the mouse holds", getVendorId, setVendorId, noCheck},
    {"ids.product", 0, "0..255", "the product id byte the mouse holds", getProductId, setProductId, noCheck},
}};

// Reuse the MCU getters but replace their setters, for a mouse whose lamp is the normal one.
constexpr std::array<SettingFamily, 2> kNormalLampFamilies{{
    {"lighting.mode", 0, "0|1", "the normal lamp: steady (0) or CPI breathing (1)", getLightingMode, setNormalLampMode,
     noCheck},
    {"lighting.step", 0, "0", "the normal lamp has no steps", getLightingStep, setNormalLampStep, noCheck},
}};

}  // namespace

// The setting tables are constant, so the spans stay valid for the whole run.
std::span<const SettingFamily> settingFamilies() { return kFamilies; }

std::span<const SettingFamily> profileFamilies() { return kProfileFamilies; }

std::span<const SettingFamily> normalLampFamilies() { return kNormalLampFamilies; }

// Each distinct check is run once against a made-up `before` in which no level problem existed, so
// every problem in `after` is reported; the setting number passed is 0.
std::string checkRules(std::span<const SettingFamily* const> families, const config::Parameters& after) {
    // Nothing was so before: every level in use, each with a value, the first level current.
    Parameters before;
    before.levelCount = kMaxLevels;
    before.levelValues.fill(0);
    std::string problems;
    std::vector<decltype(SettingFamily::check)> checked;
    for (const SettingFamily* family : families) {
        // Families are told apart by their check pointer, so the three cpi families give
        // checkLevels once.
        if (std::find(checked.begin(), checked.end(), family->check) != checked.end()) continue;
        checked.push_back(family->check);
        problems += family->check(before, after, 0);
    }
    return problems;
}

std::string SettingRef::name() const {
    std::string text(family->stem);
    // A numbered family adds its number: stem "cpi.level" with number 3 gives "cpi.level.3".
    if (family->count > 0) text += "." + std::to_string(number);
    return text;
}

std::optional<SettingRef> findSetting(std::string_view name) {
    for (const auto& family : kFamilies) {
        if (family.count == 0) {
            // A single setting must match its stem exactly.
            if (name == family.stem) return SettingRef{&family, 0};
            continue;
        }
        // A numbered name needs the stem, a '.', and at least one more character.
        if (name.size() <= family.stem.size() + 1 || name.substr(0, family.stem.size()) != family.stem ||
            name[family.stem.size()] != '.')
            continue;
        const auto n = number(name.substr(family.stem.size() + 1));
        // The number must be 1..count and print back as written, so "cpi.level.03" and
        // "cpi.level.+3" are refused.
        if (n && *n >= 1 && *n <= family.count && std::to_string(*n) == name.substr(family.stem.size() + 1))
            return SettingRef{&family, *n};
    }
    return std::nullopt;
}

std::vector<SettingRef> allSettings() {
    std::vector<SettingRef> all;
    for (const auto& family : kFamilies) {
        // A single setting gives one entry with number 0; a numbered family gives count entries, 1
        // to N.
        if (family.count == 0) all.push_back({&family, 0});
        for (int n = 1; n <= family.count; ++n) all.push_back({&family, n});
    }
    return all;
}

std::string getSetting(const SettingRef& setting, const config::Parameters& parameters,
                       const skin::TextLookup& english) {
    // Passes the setting's number on to its getter; a single setting passes 0.
    return setting.family->get(parameters, setting.number, english);
}

std::string checkValueForm(const SettingChange& change, const skin::TextLookup& english) {
    // The set runs against throwaway edits and a fresh editor state, so only the value's form is
    // judged, and any aim.cpi it sets is dropped.
    config::ParameterEdits edits;
    editor::EditorState scratch;
    SettingEdits target{edits, scratch, english};
    return change.setting.family->set(target, change.setting.number, change.value);
}

std::string applySettings(std::span<const SettingChange> changes, config::DeviceImage& image,
                          const skin::TextLookup& english) {
    // The image as the window reads it, and the values its controls then hold.
    editor::EditorState state;
    (void)editor::takeImage(state, image);  // damaged sections hold the built-in defaults, as the window shows
    editor::codeListsFromDataBuf(state);
    // `before` both seeds the control values and is the baseline the checks compare against.
    const Parameters before = editor::readParameters(state);
    // Settings that are not named keep the control values the window would show, so Apply writes
    // them back unchanged.
    state.parameters = config::editsOf(before);

    SettingEdits target{state.parameters, state, english};
    std::string problems;
    // Every set runs, so all bad values are reported at once, each prefixed with its setting's
    // name.
    for (const auto& change : changes) {
        if (auto error = change.setting.family->set(target, change.setting.number, change.value); !error.empty())
            problems += change.setting.name() + ": " + error + '\n';
    }
    // Nothing is applied when any value was refused.
    if (!problems.empty()) return problems;

    editor::applyParameters(state);
    // The rules are judged on what Apply wrote, decoded again from the data buffer.
    const Parameters after = config::decode(state.dataBuf);
    std::vector<const SettingFamily*> checked;
    for (const auto& change : changes) {
        const SettingFamily* family = change.setting.family;
        // A rule shared by several families (the levels) is said once.
        if (std::find_if(checked.begin(), checked.end(),
                         [&](const SettingFamily* f) { return f->check == family->check; }) != checked.end())
            continue;
        // A shared check runs once, with the number of the first change that uses it.
        checked.push_back(family);
        problems += family->check(before, after, change.setting.number);
    }
    if (!problems.empty()) return problems;
    // The image is replaced only after every check passed; on any problem it stays as it was.
    image = state.image;
    return {};
}

}  // namespace kqm::profiles
