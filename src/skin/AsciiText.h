#pragma once
// Small text helpers shared by the language tables and the configuration files. Names and keys in these
// files are ASCII, so letter case is folded for A..Z only; other bytes (UTF-8 or GBK) compare as they are.

#include <optional>
#include <string>
#include <string_view>

namespace kqm::skin {

/// True when `a` and `b` are equal apart from the letter case of A..Z.
[[nodiscard]] bool equalsIgnoreCase(std::string_view a, std::string_view b);

/// `text` with A..Z turned into a..z.
[[nodiscard]] std::string toLowerAscii(std::string_view text);
/// `text` with a..z turned into A..Z.
[[nodiscard]] std::string toUpperAscii(std::string_view text);

/// `text` without the blanks at both ends (every character up to and including the space).
[[nodiscard]] std::string_view trimBlanks(std::string_view text);

/// A decimal integer with an optional sign ("42", "-3", "+7"); nothing else, no blanks, within int range.
[[nodiscard]] std::optional<int> parseDecimalInteger(std::string_view text);

}  // namespace kqm::skin
