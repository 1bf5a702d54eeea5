#pragma once
// Button functions as words on the command line: a fixed function by its menu entry's word ("left",
// "playpause", "cpii") or its English name ("Left Key", "Volume +"), a keyboard combination as the
// button labels write it ("Ctrl+C", "Ctrl+Shift+", "F5"), anything else as its six hex digits ("0C0607").

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "keys/KeyCode.h"
#include "skin/TextLookup.h"

namespace kqm::profiles {

/// The word of a menu entry: its control's name without "Key_", in lower case ("Key_WWWBack" -> "wwwback").
[[nodiscard]] std::string entryWord(std::string_view control);

/// Reads a button function. `english` names the fixed functions (a name two entries share, such as
/// "Stop", is taken only as an entry's word); the AIM key takes `aimLevel` in its middle byte.
[[nodiscard]] std::optional<keys::KeyCode> parseButtonFunction(std::string_view text, const skin::TextLookup& english,
                                                               std::uint8_t aimLevel);

/// The word for a code that parseButtonFunction reads back as the same code: the entry's word, the
/// keyboard combination, or the six hex digits.
[[nodiscard]] std::string buttonFunctionWord(const keys::KeyCode& code, const skin::TextLookup& english,
                                             std::uint8_t aimLevel);

}  // namespace kqm::profiles
