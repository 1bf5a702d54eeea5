#pragma once
// The fixed entries of the button function menu: each entry's tag, its control, the code it assigns and
// the language key of its name. The same table names those codes on the button labels.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "keys/KeyCode.h"

namespace kqm::keys {

enum class FunctionMenu : std::uint8_t {
    StandardMouseKey,
    SpecialKey,
    CpiKey,  // submenu of the special keys
    PcFunction,
    Media,
    Www,
};

struct FunctionEntry {
    int tag;
    std::string_view control;  // "Key_Left"
    KeyCode code;              // for the AIM key byte 1 is the current AIM level, filled in on assignment
    std::string_view textKey;  // "Str210"
    FunctionMenu menu;
    bool takesAimLevel = false;
};

inline constexpr int kAimKeyTag = 1002;

[[nodiscard]] std::span<const FunctionEntry> functionEntries();
[[nodiscard]] const FunctionEntry* functionEntryByTag(int tag);

// The entry with this code, the AIM key excluded (its code depends on the level); null when none.
[[nodiscard]] const FunctionEntry* fixedFunctionEntryByCode(const KeyCode& code);

// The code a menu entry assigns; the AIM key carries aimLevel in byte 1. No code for an unknown tag.
[[nodiscard]] std::optional<KeyCode> keyCodeForEntry(int tag, std::uint8_t aimLevel);

}  // namespace kqm::keys
