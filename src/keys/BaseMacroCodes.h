#pragma once
// Base macro codes: type 0x06 (the macro plays on to its end after the button is released) or 0x0E
// (it stops on release), followed by the slot reference 0x0121, 0x0221, 0x0321 or 0x0421 of device
// macro slot 1 to 4. "0600F0" is the fire key, not a macro.

#include <cstdint>
#include <optional>

#include "keys/KeyCode.h"

namespace kqm::keys {

inline constexpr int kMacroSlotCount = 4;

enum class MacroRelease : std::uint8_t {
    PlayToEnd,      // type 0x06
    StopOnRelease,  // type 0x0E
};

// The code binding device macro slot (1..4); no code for another slot number.
[[nodiscard]] std::optional<KeyCode> baseMacroCode(int slot, MacroRelease release);

// The slot (1..4) a base macro code refers to; none for other codes, including the fire key.
[[nodiscard]] std::optional<int> baseMacroSlot(const KeyCode& code);

}  // namespace kqm::keys
