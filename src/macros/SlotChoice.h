#pragma once
// Which device slot a library macro goes to when it is bound to a button, and the binding itself.
// A slot k is in use while one of the 18 button codes of the two key modes is "06" or "0E" followed by
// "0k21".

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "keys/KeyCode.h"
#include "macros/MacroArea.h"

namespace kqm::macros {

/// Slots in use as bits: bit k - 1 for slot k.
using SlotSet = std::uint8_t;

[[nodiscard]] SlotSet slotsInUse(std::span<const keys::KeyCode> keyCodes);

/// |U| + 1 for U without a gap, |U| for a gap; a name held by exactly one slot answers that slot when
/// U has no gap. 5 means there is no room.
[[nodiscard]] int findBaseMacroCount(SlotSet used, const MacroName& selected,
                                     const std::array<MacroName, kSlotCount>& slotNames);
/// The slot to fill: as the count without a gap; with a gap the free slot of the gap table.
[[nodiscard]] int findBaseMacroIndex(SlotSet used, const MacroName& selected,
                                     const std::array<MacroName, kSlotCount>& slotNames);

/// The two key modes' nine button codes: [0] office mode, [1] game mode.
using ProfileCodeLists = std::array<std::array<keys::KeyCode, 9>, 2>;

enum class BindStatus {
    Bound,        ///< the macro sits in `slot` and the button carries `keyCode`
    NoFreeSlot,   ///< all four slots are in use: nothing changed
    KeepLeftKey,  ///< the button was its key mode's last Left Key and keeps "010100" ("Please keep a Left Key")
};

struct [[nodiscard]] BindResult {
    BindStatus status = BindStatus::NoFreeSlot;
    int slot = 0;           ///< 1 .. 4 when Bound
    keys::KeyCode keyCode;  ///< the button's code afterwards
};

/// Binds a library macro to button `button` (1 .. 9) of key mode `profile` (0 office, 1 game): the slot
/// is chosen with the button's own code counted as "000000", the name and content are copied into the
/// slot, and the button's code becomes "06"/"0E" + "0k21" by the content's release mode. Invalid
/// profile or button numbers change nothing and answer NoFreeSlot.
BindResult bindLibraryMacro(MacroArea& area, ProfileCodeLists& codes, int profile, int button, const MacroName& name,
                            const MacroContent& content);

}  // namespace kqm::macros
