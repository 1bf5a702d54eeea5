#pragma once
// X11 key symbols as the desktop virtual-key codes (Windows numbering) of the key table. The desktop-wide
// recorder reads each key's symbol in the first group at the base level (what the key gives without
// Shift or AltGr) and looks it up here. Key symbols are plain 32-bit numbers, so this needs no X11 header.

#include <cstdint>
#include <span>

namespace kqm::keys {

struct KeySymMapping {
    std::uint32_t keysym;
    std::uint8_t vk;
};

/// The whole table, letters, digits, function keys and pad digits spelled out one row per key symbol.
[[nodiscard]] std::span<const KeySymMapping> keySymMappings();

/// The virtual-key code of a key symbol; 0x00 (the table's "None") for a symbol the table does not know.
/// Both Shift, Ctrl and Alt keys give the generic codes 0x10..0x12 (AltGr counts as Alt); both states of
/// the numeric pad give the pad's own codes.
[[nodiscard]] std::uint8_t virtualKeyOfKeySym(std::uint32_t keysym);

}  // namespace kqm::keys
