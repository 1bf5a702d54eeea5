#pragma once
// The desktop's virtual-key codes (0x00..0xFF, Windows numbering) with the key name shown to the user
// and the HID keyboard usage sent to the mouse. Codes without a key are named "None" with usage 0x00.
// The windows translate their toolkit's key events (Qt::Key, X11 keysyms) into these codes before
// asking the table or the key dialogs; that translation table belongs to the window layer.

#include <cstdint>
#include <string_view>

namespace kqm::keys {

struct KeyTableEntry {
    std::string_view name;
    std::uint8_t usage;
};

[[nodiscard]] const KeyTableEntry& keyTableEntry(std::uint8_t virtualKey);

// The two columns of the table.
[[nodiscard]] std::string_view keyNameOf(std::uint8_t virtualKey);
[[nodiscard]] std::uint8_t keyUsageOf(std::uint8_t virtualKey);

}  // namespace kqm::keys
