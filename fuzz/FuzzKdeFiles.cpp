// KDE's kcminputrc and kdeglobals: the user's files and a system folder's under them, read and then
// written with a change. Input: one byte choosing the settings to write (bits 0..3: speed, acceleration,
// double-click, wheel) and the language (bits 4..5), four bytes for the values, then the four files
// separated by a zero byte: the system's kcminputrc and kdeglobals, the user's kcminputrc and kdeglobals.
// What must hold: a value said to be stored reads back; a file of which nothing was stored keeps every
// byte; in a changed file the lines not changed keep their order, and only the written keys, their group's
// header and a blank line before it are new.
#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "TempFolder.h"
#include "desktop/KConfigText.h"
#include "desktop/KdeBackend.h"
#include "desktop/KdeNotifier.h"

namespace {

using namespace kqm;
using namespace kqm::desktop;

class SilentNotifier final : public KdeNotifier {
public:
    NotifyResult configChanged(std::string_view, std::string_view, const std::vector<std::string>&) override {
        return {};
    }
    NotifyResult mouseSettingsChanged() override { return {}; }
};

constexpr std::array<const char*, 3> kLocales{"C", "de_DE", "fr"};

std::vector<std::string> lineBodies(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        auto end = text.find('\n');
        auto line = text.substr(0, end);
        // Carriage returns at the end are no part of a line for KDE: a last line "X\r" that gets its line
        // break is still the line "X".
        while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

/// The key of an entry line, or "" for another line.
std::string entryKey(std::string_view line) {
    const auto config = KConfigText::parse(line);
    return config.entries().empty() ? std::string{} : config.entries().front().key;
}

bool isWritten(const std::string& key, const std::vector<std::string>& written) {
    return !key.empty() && std::find(written.begin(), written.end(), key) != written.end();
}

/// The lines of `before` that are not entries of a written key come in `after` in the same order; every
/// other line of `after` is such an entry, the group's header or blank.
void checkLinesKept(std::string_view before, std::string_view after, const std::vector<std::string>& written,
                    std::string_view group) {
    const auto old = lineBodies(before);
    const auto now = lineBodies(after);
    std::size_t j = 0;
    for (const auto& line : old) {
        if (isWritten(entryKey(line), written)) continue;
        while (j < now.size() && now[j] != line) {
            const auto& extra = now[j];
            KQM_FUZZ_CHECK(extra.empty() || extra == "[" + std::string(group) + "]" ||
                           isWritten(entryKey(extra), written));
            ++j;
        }
        KQM_FUZZ_CHECK(j < now.size());
        ++j;
    }
    for (; j < now.size(); ++j) {
        KQM_FUZZ_CHECK(now[j].empty() || now[j] == "[" + std::string(group) + "]" ||
                       isWritten(entryKey(now[j]), written));
    }
}

/// A file's bytes; nothing for a missing file.
std::optional<std::string> contents(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file)) return std::nullopt;
    const auto bytes = fuzz::fileBytes(file);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 5) return 0;
    const auto& folder = fuzz::TempFolder::instance();
    folder.clear();
    const std::uint8_t choice = data[0];
    DesktopChanges changes;
    if (choice & 0x01) changes.speed = 1 + data[1] % 20;
    if (choice & 0x02) changes.acceleration = accelerationFor((data[2] & 1) != 0);
    if (choice & 0x04) changes.doubleClick = 100 + data[3] * 4;
    if (choice & 0x08) changes.wheelLines = data[4] % 40 - 5;
    const KConfigLocale locale(kLocales[((choice >> 4) & 3) % kLocales.size()]);

    // The four files; one that the input does not reach is missing.
    std::string_view rest(reinterpret_cast<const char*>(data + 5), size - 5);
    const auto home = folder.path() / "home";
    const auto system = folder.path() / "xdg";
    std::filesystem::create_directories(home);
    std::filesystem::create_directories(system);
    std::array<std::filesystem::path, 4> paths{system / "kcminputrc", system / "kdeglobals", home / "kcminputrc",
                                               home / "kdeglobals"};
    for (std::size_t i = 0; i < paths.size() && !rest.empty(); ++i) {
        const auto end = rest.find('\0');
        const auto text = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        std::ofstream(paths[i], std::ios::binary) << text;
    }
    std::array<std::optional<std::string>, 4> before;
    for (std::size_t i = 0; i < paths.size(); ++i) before[i] = contents(paths[i]);

    const auto open = [&] {
        return KdeBackend(KdeFolders{home, {system}}, locale, false, std::make_unique<SilentNotifier>());
    };
    auto kde = open();
    (void)kde.read();
    const auto report = kde.write(changes);

    const auto values = open().read();
    const auto readsBack = [](const WriteOutcome& o, bool same) { KQM_FUZZ_CHECK(!o.stored() || same); };
    if (changes.speed) readsBack(report.speed, values.speed.hasValue() && values.speed.value == *changes.speed);
    if (changes.acceleration)
        readsBack(report.acceleration,
                  values.acceleration.hasValue() && values.acceleration.value.on() == changes.acceleration->on());
    if (changes.doubleClick)
        readsBack(report.doubleClick,
                  values.doubleClick.hasValue() && values.doubleClick.value == *changes.doubleClick);
    if (changes.wheelLines)
        readsBack(report.wheelLines, values.wheelLines.hasValue() && values.wheelLines.value == *changes.wheelLines);

    // The system's files are never written; a user's file changes only for a value stored into it.
    KQM_FUZZ_CHECK(contents(paths[0]) == before[0] && contents(paths[1]) == before[1]);
    const auto written = [](const WriteOutcome& o) {
        return o.status == WriteStatus::Applied || o.status == WriteStatus::AppliesLater;
    };
    const struct {
        std::size_t file;
        std::string_view group;
        std::vector<std::pair<const WriteOutcome*, std::string>> keys;
    } files[] = {
        {2,
         "Mouse",
         {{&report.speed, "XLbInptPointerAcceleration"}, {&report.acceleration, "XLbInptAccelProfileFlat"}}},
        {3, "KDE", {{&report.doubleClick, "DoubleClickInterval"}, {&report.wheelLines, "WheelScrollLines"}}},
    };
    for (const auto& f : files) {
        std::vector<std::string> keys;
        for (const auto& [outcome, key] : f.keys)
            if (written(*outcome)) keys.push_back(key);
        const auto after = contents(paths[f.file]);
        if (keys.empty()) {
            KQM_FUZZ_CHECK(after == before[f.file]);
        } else {
            KQM_FUZZ_CHECK(after.has_value());
            checkLinesKept(before[f.file].value_or(""), *after, keys, f.group);
        }
    }
    return 0;
}
