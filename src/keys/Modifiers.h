#pragma once
// The four modifiers of a keyboard button function: their bits in byte 1 of a keyboard code and the
// words that name them, in the order they are written ("Ctrl+Shift+Alt+Win").

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kqm::keys {

enum class Modifier : std::uint8_t { Ctrl, Shift, Alt, Win };

struct ModifierInfo {
    Modifier modifier;
    std::uint8_t bit;
    std::string_view word;
};

inline constexpr std::array<ModifierInfo, 4> kModifiers{{
    {Modifier::Ctrl, 0x01, "Ctrl"},
    {Modifier::Shift, 0x02, "Shift"},
    {Modifier::Alt, 0x04, "Alt"},
    {Modifier::Win, 0x08, "Win"},
}};

[[nodiscard]] constexpr const ModifierInfo& modifierInfo(Modifier modifier) {
    return kModifiers[static_cast<std::size_t>(modifier)];
}

// The words of the set bits joined by separator, in the order Ctrl, Shift, Alt, Win; every word is
// followed by the separator when trailing is set ("Ctrl+Alt+" rather than "Ctrl+Alt").
[[nodiscard]] std::string modifierText(std::uint8_t bits, bool trailingSeparator);

}  // namespace kqm::keys
