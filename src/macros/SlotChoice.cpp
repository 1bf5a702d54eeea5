/*
 * Chooses which base-macro slot a library macro takes when it is bound to a button, and performs
 * that binding. slotsInUse turns the 18 button codes into a bit set. findBaseMacroCount and
 * findBaseMacroIndex turn that set and the slot names into a count or a slot number, where 5 means
 * no room. bindLibraryMacro uses them in turn and edits both the macro area and the button code
 * lists.
 */
#include "macros/SlotChoice.h"

#include <algorithm>
#include <bit>

#include "keys/BaseMacroCodes.h"

namespace kqm::macros {

namespace {

// The slot a binding fills when the slots in use leave a gap; sets without a gap are not listed.
struct GapChoice {
    SlotSet used;
    int slot;
};
// Keyed on the low four bits of the used set: 0b0101 (slots 1 and 3) picks slot 2, and 0b1000
// (slot 4 only) picks slot 1. The sets 0, 0b0001, 0b0011, 0b0111 and 0b1111 have no entry and take
// the count path.
constexpr std::array<GapChoice, 11> kGapChoices{{
    {0b1000, 1},
    {0b0100, 4},
    {0b1100, 2},
    {0b0010, 1},
    {0b1010, 1},
    {0b0110, 1},
    {0b1110, 1},
    {0b1001, 2},
    {0b0101, 2},
    {0b1101, 2},
    {0b1011, 3},
}};

const GapChoice* findGap(SlotSet used) {
    const auto it = std::find_if(kGapChoices.begin(), kGapChoices.end(),
                                 [&](const GapChoice& g) { return g.used == (used & 0x0F); });
    return it == kGapChoices.end() ? nullptr : &*it;
}

int usedCount(SlotSet used) { return std::popcount(static_cast<unsigned>(used & 0x0F)); }

// The one slot whose name equals the selected name, or 0 when none or several do.
int uniqueNameMatch(const MacroName& selected, const std::array<MacroName, kSlotCount>& slotNames) {
    int match = 0;
    for (std::size_t k = 0; k < kSlotCount; ++k) {
        if (slotNames[k] != selected) continue;
        // A second match makes the name ambiguous: if slots 2 and 4 both carry the selected name,
        // the answer is 0.
        if (match != 0) return 0;
        match = static_cast<int>(k) + 1;
    }
    return match;
}

}  // namespace

SlotSet slotsInUse(std::span<const keys::KeyCode> keyCodes) {
    SlotSet used = 0;
    for (const auto& code : keyCodes) {
        // Slot k sets bit k - 1, so a code for slot 3 adds 0b0100. Codes that are not base macros
        // add nothing.
        if (const auto k = keys::baseMacroSlot(code)) used = static_cast<SlotSet>(used | (1U << (*k - 1)));
    }
    return used;
}

int findBaseMacroCount(SlotSet used, const MacroName& selected, const std::array<MacroName, kSlotCount>& slotNames) {
    // With a gap the count of used slots is answered, so 0b0101 gives 2. Without a gap a unique
    // name match wins, even when all slots are used. Otherwise the count plus one is answered, so
    // 0b0111 gives 4 and 0b1111 gives 5.
    if (findGap(used) != nullptr) return usedCount(used);
    if (const int match = uniqueNameMatch(selected, slotNames); match != 0) return match;
    return usedCount(used) + 1;
}

int findBaseMacroIndex(SlotSet used, const MacroName& selected, const std::array<MacroName, kSlotCount>& slotNames) {
    // Only with a gap does the slot differ from the count. 0b0011 has no gap and yields slot 3.
    if (const auto* gap = findGap(used)) return gap->slot;
    return findBaseMacroCount(used, selected, slotNames);
}

BindResult bindLibraryMacro(MacroArea& area, ProfileCodeLists& codes, int profile, int button, const MacroName& name,
                            const MacroContent& content) {
    if (profile < 0 || profile > 1 || button < 1 || button > 9) return {};
    auto& profileCodes = codes[static_cast<std::size_t>(profile)];
    auto& code = profileCodes[static_cast<std::size_t>(button - 1)];
    const keys::KeyCode previous = code;
    // Clearing first lets the slot this button already held count as free, so rebinding the same
    // button can reuse it.
    code = keys::KeyCode();  // the button's own code does not hold a slot

    // Office codes take indexes 0..8 and game codes take 9..17.
    std::array<keys::KeyCode, 18> all{};
    std::copy(codes[0].begin(), codes[0].end(), all.begin());
    std::copy(codes[1].begin(), codes[1].end(), all.begin() + 9);
    const SlotSet used = slotsInUse(all);
    const auto slotNames = area.names();
    if (findBaseMacroCount(used, name, slotNames) >= 5) {
        // No room: the old code is put back, so neither the codes nor the area change.
        code = previous;
        return {BindStatus::NoFreeSlot, 0, code};
    }

    // The button is about to carry a macro: its key mode must keep another Left Key.
    if (std::ranges::find(profileCodes, keys::kLeftKey) == profileCodes.end()) {
        // The cleared code no longer counts here. If it was the profile's only Left Key, the
        // button becomes a Left Key again and no slot is written.
        code = keys::kLeftKey;
        return {BindStatus::KeepLeftKey, 0, code};
    }

    const int k = findBaseMacroIndex(used, name, slotNames);
    area.slot(k) = MacroSlot{name, content};
    // The content's release-mode byte picks between the stop-on-release and play-to-end code for
    // slot k.
    const bool stops = content[kReleaseModeByte] == static_cast<std::uint8_t>(ReleaseMode::Stop);
    code = *keys::baseMacroCode(k, stops ? keys::MacroRelease::StopOnRelease : keys::MacroRelease::PlayToEnd);
    return {BindStatus::Bound, k, code};
}

}  // namespace kqm::macros
