#pragma once
// The library the program starts with when the user has none: 26 game macros in entries 0 .. 25.

#include <cstdint>
#include <string_view>

#include "macros/MacroLibrary.h"

namespace kqm::macros {

struct DefaultMacro {
    std::string_view name;  ///< UTF-8
    std::uint8_t releaseMode;
    std::string_view events;  ///< event bytes as hex pairs separated by blanks
};

inline constexpr std::size_t kDefaultMacroCount = 26;

/// The 26 macros in library order.
[[nodiscard]] const std::array<DefaultMacro, kDefaultMacroCount>& defaultMacros();

/// The default library: each macro with L = events + 1 and its checksum, the other 74 entries zero.
[[nodiscard]] MacroLibrary defaultMacroLibrary();

}  // namespace kqm::macros
