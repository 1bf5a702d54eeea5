#pragma once
// The 32-byte name of a macro: up to 16 UTF-16 big-endian code units, padded with 0x0000. A name whose
// first code unit is 0x0000 is empty (the slot or library entry is not in use).

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kqm::macros {

inline constexpr std::size_t kMacroNameSize = 32;
inline constexpr std::size_t kMacroNameUnits = 16;

using MacroName = std::array<std::uint8_t, kMacroNameSize>;

[[nodiscard]] bool nameIsEmpty(const MacroName& name);

/// The name as UTF-8: the code units up to the first 0x0000. Surrogate pairs are joined; a lone
/// surrogate shows as U+FFFD.
[[nodiscard]] std::string nameToUtf8(const MacroName& name);

/// A name as the editor writes one: its code units up to the first 0x0000 are characters (no control
/// characters, no lone surrogates, no U+FFFE or U+FFFF) and every unit after it is 0x0000. Anything else
/// is not a name but damage (a library file of other bytes).
[[nodiscard]] bool nameIsWellFormed(const MacroName& name);

enum class NameError {
    Empty,        ///< no characters
    TooLong,      ///< more than 16 UTF-16 code units
    InvalidUtf8,  ///< the text is not well-formed UTF-8 or holds U+0000
};

/// The 32 name bytes of a UTF-8 text: each character as UTF-16, high byte first, from byte 0 on, the
/// rest zero. Characters beyond the basic multilingual plane take two code units.
struct [[nodiscard]] NameResult {
    std::optional<MacroName> name;
    NameError error = NameError::Empty;  ///< meaningful only without a name
};
[[nodiscard]] NameResult nameFromUtf8(std::string_view text);

}  // namespace kqm::macros
