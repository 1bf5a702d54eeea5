/*
 * Implements the settings, get and set commands. runSettings only lists names or families and
 * never opens the mouse. runGet resolves names, reads the image, loads it into a DataBuf and
 * prints the decoded values. runSet checks every name and value before opening the mouse, then
 * applies the changes to a copy of the image. It backs up the image as read, writes the parameters
 * and prints values decoded from the rewritten buffer.
 */
#include "cli/SettingCommands.h"

#include <algorithm>
#include <iomanip>
#include <vector>

#include "config/DataBuf.h"
#include "profiles/Settings.h"
#include "skin/LanguageTables.h"
#include "text/JsonWriter.h"

namespace kqm::cli {

using profiles::SettingChange;
using profiles::SettingRef;
using text::JsonWriter;

namespace {

constexpr int kEnglish = 3;

// Every usage error points to the settings command and gives kExitUsage.
int usageError(CliEnvironment& env, std::string_view command, std::string_view what) {
    env.err << "kqm2710ctl " << command << ": " << what << "\nTry 'kqm2710ctl settings' for the settings and values.\n";
    return kExitUsage;
}

/// The settings named, or the first name that is none.
struct NamedSettings {
    std::vector<SettingRef> settings;
    std::string unknown;
};

// Stops at the first unknown name. An empty list gives no settings and an empty unknown, which
// runGet reads as "all".
NamedSettings findSettings(const std::vector<std::string>& names) {
    NamedSettings found;
    for (const auto& name : names) {
        const auto setting = profiles::findSetting(name);
        if (!setting) {
            found.unknown = name;
            return found;
        }
        found.settings.push_back(*setting);
    }
    return found;
}

}  // namespace

int runSettings(const ParsedArguments& arguments, CliEnvironment& env) {
    if (arguments.has("--names")) {
        for (const auto& setting : profiles::allSettings()) env.out << setting.name() << '\n';
        return kExitOk;
    }
    for (const auto& family : profiles::settingFamilies()) {
        std::string name(family.stem);
        // A family with count 3 is shown as stem.1..3; a family with count 0 is shown by its stem
        // alone.
        if (family.count > 0) name += ".1.." + std::to_string(family.count);
        // The name is left-aligned in 18 columns. The value form goes on a second line, indented
        // 21 columns, under the description.
        env.out << std::left << std::setw(18) << name << ' ' << family.about << "\n"
                << std::setw(18) << ""
                << "   " << family.valueForm << '\n';
    }
    return kExitOk;
}

int runGet(const ParsedArguments& arguments, CliEnvironment& env) {
    auto named = findSettings(arguments.operands);
    if (!named.unknown.empty()) return usageError(env, "get", "unknown setting '" + named.unknown + "'");
    // With no names given, every setting is printed, and only then is each value prefixed with its
    // name.
    const bool all = named.settings.empty();
    if (all) named.settings = profiles::allSettings();

    MouseSession session(env);
    config::DeviceImage image{};
    if (const auto code = session.readImage(image); code != kExitOk) return code;
    config::DataBuf buf;
    (void)buf.loadFromImage(image);  // damaged sections read as the editor shows them (built-in defaults)
    const config::Parameters parameters = config::decode(buf);
    const auto english = skin::LanguageTables::builtIn().textLookup(kEnglish);

    if (arguments.has("--json")) {
        JsonWriter json(env.out);
        json.beginObject();
        // One JSON object, keyed by setting name, in the order the names were given.
        for (const auto& setting : named.settings)
            json.member(setting.name(), profiles::getSetting(setting, parameters, english));
        json.endObject();
        return kExitOk;
    }
    for (const auto& setting : named.settings) {
        if (all) env.out << setting.name() << ' ';
        env.out << profiles::getSetting(setting, parameters, english) << '\n';
    }
    return kExitOk;
}

int runSet(const ParsedArguments& arguments, CliEnvironment& env) {
    const auto& operands = arguments.operands;
    // An odd number of operands leaves a setting without a value.
    if (operands.size() % 2 != 0)
        return usageError(env, "set", "give a value for every setting: set SETTING VALUE [SETTING VALUE ...]");
    const auto english = skin::LanguageTables::builtIn().textLookup(kEnglish);
    std::vector<SettingChange> changes;
    for (std::size_t i = 0; i < operands.size(); i += 2) {
        const auto setting = profiles::findSetting(operands[i]);
        if (!setting) return usageError(env, "set", "unknown setting '" + operands[i] + "'");
        // The same setting twice is refused by name before anything is read.
        if (std::any_of(changes.begin(), changes.end(),
                        [&](const SettingChange& c) { return c.setting.name() == setting->name(); }))
            return usageError(env, "set", "'" + operands[i] + "' is given twice");
        SettingChange change{*setting, operands[i + 1]};
        // Each value's form is checked before the mouse is opened, so a usage error never touches
        // it.
        if (const auto error = profiles::checkValueForm(change, english); !error.empty())
            return usageError(env, "set", operands[i] + " '" + operands[i + 1] + "': " + error);
        changes.push_back(std::move(change));
    }

    MouseSession session(env);
    config::DeviceImage image{};
    if (const auto code = session.readImage(image); code != kExitOk) return code;
    // The unchanged image is kept for the backup, because image is edited in place below.
    const config::DeviceImage before = image;
    config::DataBuf buf;
    // Damage is judged on the image as read, before any change hides it.
    const bool repaired = buf.loadFromImage(image).any();
    // On any problem nothing is written and no backup is kept.
    if (const auto problems = profiles::applySettings(changes, image, english); !problems.empty()) {
        env.err << "kqm2710ctl set: " << problems << "Nothing was written.\n";
        return kExitUsage;
    }
    (void)buf.loadFromImage(image);  // sound now: the values as written
    if (!arguments.has("--no-backup")) {
        // The backup holds before, the mouse as it was read, not the changed image.
        if (const auto code = session.keepBackup(before, "set"); code != kExitOk) return code;
    }
    if (const auto code = session.writeParameters(image); code != kExitOk) return code;
    if (repaired) {
        env.out << "Note: the mouse had damaged settings; they now hold the built-in defaults, as the editor writes "
                   "them.\n";
    }
    // Values are decoded from the buffer reloaded after the changes, so each one shows what was
    // stored.
    const config::Parameters after = config::decode(buf);
    for (const auto& change : changes)
        env.out << change.setting.name() << ' ' << profiles::getSetting(change.setting, after, english) << '\n';
    env.out << "Written into the mouse and verified.\n";
    return kExitOk;
}

}  // namespace kqm::cli
