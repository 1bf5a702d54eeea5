#pragma once
// The name a button label (and the engineer page's key buttons) shows for a button function code.
// Fixed functions and gun fire macros are named in the current language; keyboard codes by their
// modifiers and key; base macros by the name of their device macro slot; custom fire macros by their
// place in the fire macro script list. Codes without a name give empty text.

#include <span>
#include <string>

#include "keys/KeyCode.h"
#include "skin/TextLookup.h"

namespace kqm::keys {

// What the names depend on besides the code itself. The spans are read during the call only.
struct KeyCodeNaming {
    skin::TextLookup text;                        // texts of the current language by key
    std::span<const std::string> macroSlotNames;  // row k-1: name of device macro slot k; missing rows are empty
    bool scriptFileFound = false;                 // the fire macro script file was there at start
    std::span<const KeyCode> scriptCodes;         // its ten slot codes in file order
};

[[nodiscard]] std::string keyCodeName(const KeyCode& code, const KeyCodeNaming& naming);

// The name of a keyboard code (type 0x02): "Ctrl+", "Shift+", "Alt+", "Win+" for the set modifier
// bits, then the name of the key's usage when there is one ("Ctrl+A", "Ctrl+Shift+").
[[nodiscard]] std::string keyboardCodeName(std::uint8_t modifierBits, std::uint8_t usage);

}  // namespace kqm::keys
