/*
 * Keeps the button function menu as one constant table and answers lookups on it by tag or by
 * code. keyCodeForEntry goes through the tag lookup. For the one entry flagged takesAimLevel, it
 * builds the code afresh with the caller's level in byte 1. The lookup by code skips that entry,
 * because its stored byte 1 is not the level in use. A code of the AIM key's type therefore never
 * matches here and has to be named by its type elsewhere.
 */
#include "keys/FunctionEntries.h"

#include <algorithm>
#include <array>

namespace kqm::keys {
namespace {

using enum FunctionMenu;

// Every tag here is distinct, so a tag lookup finds at most one row. A code lookup returns the
// first matching row in this order.
constexpr std::array<FunctionEntry, 33> kEntries{{
    {900, "Key_Left", {0x01, 0x01, 0x00}, "Str210", StandardMouseKey},
    {901, "Key_Right", {0x01, 0x02, 0x00}, "Str211", StandardMouseKey},
    {902, "Key_Middle", {0x01, 0x04, 0x00}, "Str212", StandardMouseKey},
    {903, "Key_B4", {0x01, 0x08, 0x00}, "Str213", StandardMouseKey},
    {904, "Key_B5", {0x01, 0x10, 0x00}, "Str214", StandardMouseKey},
    {1000, "Key_Fire", {0x06, 0x00, 0xF0}, "Str220", SpecialKey},
    {1001, "Key_LEDSwitch", {0x09, 0x00, 0x00}, "Str221", SpecialKey},
    {kAimKeyTag, "Key_AIMKey", {0x0A, 0x00, 0x00}, "Str222", SpecialKey, true},
    {1003, "Key_FnFire", {0x0D, 0x00, 0x00}, "Str223", SpecialKey},
    {1004, "Key_KeyOff", {0x00, 0x00, 0x00}, "Str224", SpecialKey},
    {1005, "Key_KeyMode", {0x0F, 0x00, 0x00}, "Str225", SpecialKey},
    {1006, "Key_LEDMode", {0x10, 0x00, 0x00}, "Str226", SpecialKey},
    {2000, "Key_CPI", {0x05, 0x00, 0x00}, "Str231", CpiKey},
    {2001, "Key_CPII", {0x07, 0x00, 0x00}, "Str232", CpiKey},
    {2002, "Key_CPID", {0x08, 0x00, 0x00}, "Str233", CpiKey},
    {1100, "Key_Computer", {0x03, 0x01, 0x94}, "Str240", PcFunction},
    {1101, "Key_Calculator", {0x03, 0x01, 0x92}, "Str241", PcFunction},
    {1102, "Key_EMail", {0x03, 0x01, 0x8A}, "Str242", PcFunction},
    {1103, "Key_Desktop", {0x02, 0x08, 0x07}, "Str243", PcFunction},  // Win+D
    {1300, "Key_PlayPause", {0x03, 0x00, 0xCD}, "Str250", Media},
    {1301, "Key_Stop", {0x03, 0x00, 0xB7}, "Str251", Media},
    {1302, "Key_PreviousTrack", {0x03, 0x00, 0xB6}, "Str252", Media},
    {1303, "Key_NextTrack", {0x03, 0x00, 0xB5}, "Str253", Media},
    {1304, "Key_VolumePlus", {0x03, 0x00, 0xE9}, "Str254", Media},
    {1305, "Key_VolumeMinus", {0x03, 0x00, 0xEA}, "Str255", Media},
    {1306, "Key_Mute", {0x03, 0x00, 0xE2}, "Str256", Media},
    {1400, "Key_WWWHome", {0x03, 0x02, 0x23}, "Str260", Www},
    {1401, "Key_WWWSearch", {0x03, 0x02, 0x21}, "Str261", Www},
    {1402, "Key_WWWBack", {0x03, 0x02, 0x24}, "Str262", Www},
    {1403, "Key_WWWForward", {0x03, 0x02, 0x25}, "Str263", Www},
    {1404, "Key_WWWStop", {0x03, 0x02, 0x26}, "Str264", Www},
    {1405, "Key_WWWRefresh", {0x03, 0x02, 0x27}, "Str265", Www},
    {1406, "Key_WWWFavorites", {0x03, 0x02, 0x2A}, "Str266", Www},
}};

}  // namespace

std::span<const FunctionEntry> functionEntries() { return kEntries; }

const FunctionEntry* functionEntryByTag(int tag) {
    // This is a linear scan over the 33 rows, and it gives null for an unknown tag. A returned
    // pointer points into the static table, so it stays valid for the whole run of the program.
    const auto it = std::ranges::find(kEntries, tag, &FunctionEntry::tag);
    return it == kEntries.end() ? nullptr : &*it;
}

const FunctionEntry* fixedFunctionEntryByCode(const KeyCode& code) {
    const auto it = std::ranges::find_if(
        kEntries, [&code](const FunctionEntry& entry) { return !entry.takesAimLevel && entry.code == code; });
    return it == kEntries.end() ? nullptr : &*it;
}

std::optional<KeyCode> keyCodeForEntry(int tag, std::uint8_t aimLevel) {
    const FunctionEntry* entry = functionEntryByTag(tag);
    if (entry == nullptr) {
        return std::nullopt;
    }
    if (entry->takesAimLevel) {
        // Level 3 turns the stored 0A0000 into 0A0300; byte 2 is kept from the table.
        return KeyCode(entry->code.type(), aimLevel, entry->code.param2());
    }
    return entry->code;
}

}  // namespace kqm::keys
