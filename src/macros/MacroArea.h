#pragma once
// The mouse's macro area: four slots of 256 bytes at image offset 0x100, each a 32-byte name and a
// 224-byte macro record. The editor keeps it split into names and contents and joins it back before a
// write.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "config/DeviceImage.h"
#include "macros/MacroName.h"
#include "macros/MacroRecord.h"

namespace kqm::macros {

inline constexpr std::size_t kSlotCount = 4;
inline constexpr std::size_t kSlotSize = 256;
inline constexpr std::size_t kMacroAreaSize = kSlotCount * kSlotSize;

struct MacroSlot {
    MacroName name{};
    MacroContent content{};
    friend bool operator==(const MacroSlot&, const MacroSlot&) = default;
};

class MacroArea {
public:
    /// Splits the area bytes into the slots and checks every content: a content whose checksum does not
    /// match becomes all zero (its name stays). Returns, per slot, whether its content was cleared.
    std::array<bool, kSlotCount> read(std::span<const std::uint8_t, kMacroAreaSize> area);
    /// The same for the macro area of a whole image.
    std::array<bool, kSlotCount> readImage(const config::DeviceImage& image);

    /// The slots joined back into the 1024 area bytes.
    [[nodiscard]] std::array<std::uint8_t, kMacroAreaSize> join() const;
    void joinInto(std::span<std::uint8_t, kMacroAreaSize> area) const;

    /// Slot k = 1 .. 4 (k outside that range is clamped into it).
    [[nodiscard]] MacroSlot& slot(int k);
    [[nodiscard]] const MacroSlot& slot(int k) const;

    [[nodiscard]] std::array<MacroName, kSlotCount> names() const;

    /// The slot-name list: row k - 1 holds slot k's name as text, empty for an unnamed slot.
    [[nodiscard]] std::array<std::string, kSlotCount> nameList() const;

    friend bool operator==(const MacroArea&, const MacroArea&) = default;

private:
    std::array<MacroSlot, kSlotCount> slots_{};
};

}  // namespace kqm::macros
