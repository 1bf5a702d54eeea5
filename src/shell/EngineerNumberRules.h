#pragma once
// How the engineer page's number edits correct themselves on every change, without a message: an empty
// text becomes the edit's default, a value above the maximum becomes the maximum, a few raise small
// values. Plain C++.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kqm::shell {

struct NumberRule {
    int maxChars;                ///< the edit takes at most this many characters
    bool allowMinus;             ///< a signed edit: "-" may lead, a lone "-" is left alone
    std::string_view emptyText;  ///< what an empty edit becomes
    int maximum;                 ///< above it the text becomes the maximum
    int minimum;                 ///< below it the text becomes the minimum (signed edits only)
    std::uint32_t raisedValues;  ///< bit v set: the value v (0..31) becomes raisedText
    std::string_view raisedText;
};

namespace number_rules {
/// A colour part, the breathing step: 0..255, empty "0".
inline constexpr NumberRule kByte{3, false, "0", 255, 0, 0, ""};
/// The stored id bytes: above 255 or empty becomes "255".
inline constexpr NumberRule kIdByte{3, false, "255", 255, 0, 0, ""};
/// The rapid-fire interval: above 255 "255", empty "100".
inline constexpr NumberRule kFireTime{3, false, "100", 255, 0, 0, ""};
/// The MCU LED speed step: 0..7, empty "0".
inline constexpr NumberRule kLedStep{1, false, "0", 7, 0, 0, ""};
/// The MCU LED count: 4..13; 0, 2 and 3 become "4"; 1 stays while it may start 10..13.
inline constexpr NumberRule kLedCount{2, false, "4", 13, 0, (1U << 0) | (1U << 2) | (1U << 3), "4"};
/// A fire macro's Y correction: -128..127, empty "0".
inline constexpr NumberRule kYOffset{4, true, "0", 127, -128, 0, ""};
}  // namespace number_rules

/// The text the edit must show instead of `text`, or nothing when `text` is fine as it is.
[[nodiscard]] std::optional<std::string> correctedNumberText(const NumberRule& rule, std::string_view text);

/// The LED count edit when it is left: a lone "1" becomes "4".
[[nodiscard]] std::optional<std::string> ledCountTextOnExit(std::string_view text);

/// The value of an edit's text: decimal, an empty text counting as 0; nothing for other text.
[[nodiscard]] std::optional<int> numberValue(std::string_view text);

}  // namespace kqm::shell
