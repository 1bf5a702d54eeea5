/*
 * Applies a NumberRule to a field's text. parseWhole reads an optional minus and digits.
 * correctNumber replaces unreadable or raised values with the default and out-of-range values with
 * the nearest bound, keeping the typed text when nothing changed.
 */
#include "text/NumberRules.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace kqm::text {

namespace {

std::optional<long long> parseWhole(std::string_view text) {
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        // Capping at 2^40 keeps long digit runs from overflowing; the clamp later brings them to
        // the bound, so kByte turns "99999999999" into "255".
        value = std::min<long long>(value * 10 + (c - '0'), INT64_C(1) << 40);
    }
    return negative ? -value : value;
}

bool raised(const NumberRule& rule, long long value) {
    // Only values 0 to 31 can be raised, which keeps the shift within the 32 bits; for kLedCount,
    // "2" becomes "4".
    return value >= 0 && value < 32 && ((rule.raisedValues >> value) & 1U) != 0;
}

}  // namespace

CorrectedNumber correctNumber(std::string_view text, const NumberRule& rule) {
    if (rule.keepLoneMinus && text == "-") return {std::string(text), std::nullopt};
    const auto parsed = parseWhole(text);
    if (!parsed || raised(rule, *parsed)) return {std::to_string(rule.emptyValue), rule.emptyValue};
    const long long clamped = std::clamp<long long>(*parsed, rule.min, rule.max);
    if (clamped != *parsed) return {std::to_string(clamped), static_cast<int>(clamped)};
    // Unchanged values keep their text, so "007" stays "007" rather than "7".
    return {std::string(text), static_cast<int>(clamped)};
}

int maxChars(const NumberRule& rule) {
    const auto width = static_cast<int>(std::to_string(rule.max).size());
    if (!rule.keepLoneMinus) return width;
    return std::max(width, static_cast<int>(std::to_string(rule.min).size()));
}

std::optional<std::string> ledCountTextOnExit(std::string_view text) {
    if (text == "1") return std::string("4");
    return std::nullopt;
}

std::optional<int> numberValue(std::string_view text) {
    if (text.empty()) return 0;
    if (text.front() == '+') return std::nullopt;
    int value = 0;
    // Values outside int, and text such as "12a", give no value.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace kqm::text
