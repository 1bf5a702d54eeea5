#include "keys/UsageNames.h"

#include <array>

#include "keys/KeyTable.h"

namespace kqm::keys {
namespace {

struct UsageRange {
    std::uint8_t first;
    std::uint8_t last;
};

// Usages that take the name of the key producing them; every other usage has no name.
constexpr std::array<UsageRange, 4> kNamedUsages{{
    {0x04, 0x9C},  // keyboard page
    {0xC0, 0xCE},  // browser, volume, media and mail keys
    {0xD1, 0xD1},  // media select
    {0xE0, 0xE7},  // modifiers
}};

struct UsageOverride {
    std::uint8_t usage;
    std::string_view name;
};

// The modifiers show their left-hand names (never the generic "Ctrl", "Shift", "Alt"), both Windows
// keys show as "Win".
constexpr std::array<UsageOverride, 5> kOverrides{{
    {0xE0, "Left Ctrl"},
    {0xE1, "Left Shift"},
    {0xE2, "Left Alt"},
    {0xE3, "Win"},
    {0xE7, "Win"},
}};

std::array<std::string_view, 256> buildUsageNames() {
    std::array<std::string_view, 256> names{};
    std::array<bool, 256> named{};
    for (const auto& range : kNamedUsages) {
        for (unsigned usage = range.first; usage <= range.last; ++usage) {
            named[usage] = true;
        }
    }
    // The first key of the table that produces a usage gives its name.
    for (unsigned virtualKey = 0; virtualKey < 256; ++virtualKey) {
        const auto& entry = keyTableEntry(static_cast<std::uint8_t>(virtualKey));
        if (named[entry.usage] && names[entry.usage].empty()) {
            names[entry.usage] = entry.name;
        }
    }
    for (const auto& fixed : kOverrides) {
        names[fixed.usage] = fixed.name;
    }
    return names;
}

}  // namespace

std::string_view usageName(std::uint8_t usage) {
    static const std::array<std::string_view, 256> names = buildUsageNames();
    return names[usage];
}

}  // namespace kqm::keys
