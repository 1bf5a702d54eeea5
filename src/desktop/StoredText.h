#pragma once
// The text form of a stored value: every number is kept as plain decimal text.

#include <optional>
#include <string>
#include <string_view>

namespace kqm::desktop {

/// The number a stored text holds: an optional minus sign and decimal digits, with blanks around them
/// allowed. Anything else ("", "12ms", "0x10", "1.5", out of int range) holds no number and counts as
/// an absent value.
[[nodiscard]] std::optional<int> parseStoredNumber(std::string_view text);

/// The decimal text a number is stored as ("-1", "900").
[[nodiscard]] std::string storedText(int value);

}  // namespace kqm::desktop
