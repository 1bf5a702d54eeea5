/*
 * Holds the four macro slots of the device's macro area as separate names and contents. read and
 * readImage fill the slots from area bytes and zero any content whose record checksum fails, while
 * join and joinInto write the slots back in the same order. A read followed by a join gives back
 * the same area bytes, apart from contents that were cleared.
 */
#include "macros/MacroArea.h"

#include <algorithm>

namespace kqm::macros {

std::array<bool, kSlotCount> MacroArea::read(std::span<const std::uint8_t, kMacroAreaSize> area) {
    std::array<bool, kSlotCount> cleared{};
    for (std::size_t k = 0; k < kSlotCount; ++k) {
        // Slot k starts at byte k * 256: its first kMacroNameSize bytes are the name, the
        // following kMacroContentSize bytes the record.
        const auto bytes = area.subspan(k * kSlotSize, kSlotSize);
        auto& s = slots_[k];
        std::copy_n(bytes.begin(), kMacroNameSize, s.name.begin());
        std::copy_n(bytes.begin() + kMacroNameSize, kMacroContentSize, s.content.begin());
        if (!recordChecksumValid(s.content)) {
            s.content.fill(0);
            cleared[k] = true;
        }
    }
    return cleared;
}

std::array<bool, kSlotCount> MacroArea::readImage(const config::DeviceImage& image) {
    static_assert(kMacroAreaSize == config::image::kMacroAreaSize);
    // The subspan takes the macro area at its fixed image offset; the static_assert keeps both
    // size constants equal.
    return read(std::span<const std::uint8_t>(image).subspan<config::image::kMacroArea, kMacroAreaSize>());
}

std::array<std::uint8_t, kMacroAreaSize> MacroArea::join() const {
    std::array<std::uint8_t, kMacroAreaSize> out{};
    joinInto(out);
    return out;
}

void MacroArea::joinInto(std::span<std::uint8_t, kMacroAreaSize> area) const {
    for (std::size_t k = 0; k < kSlotCount; ++k) {
        auto at = area.begin() + static_cast<std::ptrdiff_t>(k * kSlotSize);
        at = std::copy(slots_[k].name.begin(), slots_[k].name.end(), at);
        std::copy(slots_[k].content.begin(), slots_[k].content.end(), at);
    }
}

// Slot numbers are 1-based: 0 or less gives slot 1, and 5 or more gives slot 4.
MacroSlot& MacroArea::slot(int k) { return slots_[static_cast<std::size_t>(std::clamp(k, 1, 4) - 1)]; }
const MacroSlot& MacroArea::slot(int k) const { return slots_[static_cast<std::size_t>(std::clamp(k, 1, 4) - 1)]; }

std::array<MacroName, kSlotCount> MacroArea::names() const {
    std::array<MacroName, kSlotCount> out{};
    for (std::size_t k = 0; k < kSlotCount; ++k) out[k] = slots_[k].name;
    return out;
}

std::array<std::string, kSlotCount> MacroArea::nameList() const {
    std::array<std::string, kSlotCount> out{};
    for (std::size_t k = 0; k < kSlotCount; ++k) {
        // An unnamed slot keeps an empty string, so its row shows nothing.
        if (!nameIsEmpty(slots_[k].name)) out[k] = nameToUtf8(slots_[k].name);
    }
    return out;
}

}  // namespace kqm::macros
