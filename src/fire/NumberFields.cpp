/*
 * Corrects a number field's text against a NumberRule, giving both the text the field should show
 * and the number that text stands for.
 */
#include "fire/NumberFields.h"

#include <algorithm>
#include <cstdint>

namespace kqm::fire {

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
        // Capping at 2^40 stops long digit runs from overflowing while staying beyond every int
        // bound, so the clamp still yields the rule's bound.
        value = std::min<long long>(value * 10 + (c - '0'), INT64_C(1) << 40);
    }
    return negative ? -value : value;
}

}  // namespace

CorrectedNumber correctNumber(std::string_view text, const NumberRule& rule) {
    if (rule.keepLoneMinus && text == "-") return {std::string(text), std::nullopt};
    const auto parsed = parseWhole(text);
    if (!parsed) return {std::to_string(rule.emptyValue), rule.emptyValue};
    const long long clamped = std::clamp<long long>(*parsed, rule.min, rule.max);
    // An out-of-range number is replaced by its bound: "300" with a max of 127 becomes "127".
    if (clamped != *parsed) return {std::to_string(clamped), static_cast<int>(clamped)};
    return {std::string(text), static_cast<int>(clamped)};
}

}  // namespace kqm::fire
