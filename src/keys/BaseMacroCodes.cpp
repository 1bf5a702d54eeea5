/*
 * Converts between device macro slot numbers and base macro codes, in both directions, through one
 * table of slot references. A code that baseMacroCode builds for slot k is mapped back to k by
 * baseMacroSlot, whichever of the two release types it carries.
 */
#include "keys/BaseMacroCodes.h"

#include <algorithm>
#include <array>

namespace kqm::keys {
namespace {

// Row k-1 holds the reference (bytes 1 and 2) of slot k.
constexpr std::array<std::uint16_t, kMacroSlotCount> kSlotReferences{0x0121, 0x0221, 0x0321, 0x0421};

}  // namespace

std::optional<KeyCode> baseMacroCode(int slot, MacroRelease release) {
    if (slot < 1 || slot > kMacroSlotCount) {
        return std::nullopt;
    }
    // Slot 3 reads row 2, 0x0321, and the shift and mask split it into byte 1 = 0x03 and byte 2 =
    // 0x21.
    const std::uint16_t reference = kSlotReferences[static_cast<std::size_t>(slot - 1)];
    const std::uint8_t type =
        release == MacroRelease::PlayToEnd ? function_type::MacroToEnd : function_type::MacroWhileHeld;
    return KeyCode(type, static_cast<std::uint8_t>(reference >> 8), static_cast<std::uint8_t>(reference & 0xFF));
}

std::optional<int> baseMacroSlot(const KeyCode& code) {
    if (code.type() != function_type::MacroToEnd && code.type() != function_type::MacroWhileHeld) {
        return std::nullopt;
    }
    // The parameters are compared as one 16-bit value, so the fire key's 0x00F0 matches no row and
    // gives no slot.
    const auto it = std::ranges::find(kSlotReferences, code.parameters());
    if (it == kSlotReferences.end()) {
        return std::nullopt;
    }
    return static_cast<int>(it - kSlotReferences.begin()) + 1;
}

}  // namespace kqm::keys
