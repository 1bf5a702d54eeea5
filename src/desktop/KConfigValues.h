#pragma once
// How KDE's KConfig turns the text of an entry into a value: its escapes, and what readEntry() makes of a
// text for a whole number, a yes/no value and a decimal number. KDE's own rules, bug for bug where they
// decide what the desktop uses:
//   - escapes "\s" (blank), "\t", "\n", "\r", "\\", "\xNN"; "\;" and "\," stay as written; any other
//     "\c" becomes a lone backslash (the c is dropped); a text with a backslash is trimmed again first;
//   - a whole number: blanks, then an optional sign and decimal digits, then blanks ("+500", " 500 ");
//     anything else ("5.0", "500ms", "", "0x190") holds no number, and KDE uses its default. A number
//     beyond the int range keeps its low 32 bits, as KDE's conversion does;
//   - yes/no: "false", "no", "off" and "0" in any case are no; every other text, the empty one too, is yes.

#include <optional>
#include <string>
#include <string_view>

namespace kqm::desktop {

/// The text of an entry (value, key or group name) with KConfig's escapes resolved.
[[nodiscard]] std::string unescapeKConfig(std::string_view text);

/// KConfigGroup::readEntry(key, int): the number, or nothing when KDE falls back to the default.
[[nodiscard]] std::optional<int> kconfigInt(std::string_view text);

/// KConfigGroup::readEntry(key, bool).
[[nodiscard]] bool kconfigBool(std::string_view text);

/// KConfigGroup::readEntry(key, double): blanks around an optionally signed decimal number with an
/// optional exponent; nothing when KDE falls back to the default.
[[nodiscard]] std::optional<double> kconfigDouble(std::string_view text);

}  // namespace kqm::desktop
