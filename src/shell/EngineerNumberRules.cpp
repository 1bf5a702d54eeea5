/*
 * Checks and corrects the texts of the engineer page's number edits. numberValue reads a whole
 * decimal text. correctedNumberText gives the replacement an edit should show after a change, or
 * nothing when the text may stay. ledCountTextOnExit finishes the LED count edit when it is left.
 * The functions keep no state of their own.
 */
#include "shell/EngineerNumberRules.h"

#include <charconv>
#include <system_error>

namespace kqm::shell {

std::optional<int> numberValue(std::string_view text) {
    if (text.empty()) return 0;
    // from_chars already refuses a leading plus, so this answer matches its result.
    if (text.front() == '+') return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<std::string> correctedNumberText(const NumberRule& rule, std::string_view text) {
    if (text.empty()) return std::string(rule.emptyText);
    if (rule.allowMinus && text == "-") return std::nullopt;
    const bool negative = text.front() == '-';
    if (negative && !rule.allowMinus) return std::string(rule.emptyText);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // All digits were read but the number does not fit in an int: "99999999999" becomes the
    // maximum and "-99999999999" the minimum.
    if (error == std::errc::result_out_of_range && end == text.data() + text.size()) {
        return std::to_string(negative ? rule.minimum : rule.maximum);
    }
    if (error != std::errc{} || end != text.data() + text.size()) return std::string(rule.emptyText);
    if (value > rule.maximum) return std::to_string(rule.maximum);
    if (rule.allowMinus && value < rule.minimum) return std::to_string(rule.minimum);
    // Only values 0..31 can be raised, because the mask has 32 bits. With kLedCount, "2" becomes
    // "4" while "1" is left, because bit 1 is clear.
    if (value >= 0 && value < 32 && ((rule.raisedValues >> value) & 1U) != 0) return std::string(rule.raisedText);
    return std::nullopt;
}

std::optional<std::string> ledCountTextOnExit(std::string_view text) {
    if (text == "1") return std::string("4");
    return std::nullopt;
}

}  // namespace kqm::shell
