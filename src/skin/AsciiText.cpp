/*
 * Byte-wise ASCII helpers. Case folding touches only A..Z and a..z, and a blank is any byte up to
 * 0x20. Integers are parsed with std::from_chars after one leading plus is removed, because
 * from_chars accepts a minus sign but not a plus.
 */
#include "skin/AsciiText.h"

#include <algorithm>
#include <charconv>

namespace kqm::skin {

namespace {
char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
// The cast to unsigned char keeps bytes from 0x80 up (UTF-8, GBK) from reading as negative and
// counting as blanks.
bool isBlank(char c) { return static_cast<unsigned char>(c) <= 0x20; }
}  // namespace

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    // ranges::equal also compares lengths, so texts of different length are never equal.
    return std::ranges::equal(a, b, [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

std::string toLowerAscii(std::string_view text) {
    std::string out(text);
    std::ranges::transform(out, out.begin(), lowerAscii);
    return out;
}

std::string toUpperAscii(std::string_view text) {
    std::string out(text);
    std::ranges::transform(out, out.begin(), upperAscii);
    return out;
}

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    // The result only narrows the view, so it points into the caller's text, which must outlive
    // it.
    return text;
}

std::optional<int> parseDecimalInteger(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // After a plus, from_chars would accept a minus, so a second sign is refused here.
        if (!text.empty() && text.front() == '-') return std::nullopt;  // "+-5"
    }
    // An empty text, or a lone "+", gives nothing.
    if (text.empty()) return std::nullopt;
    int value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Trailing bytes ("12a", "12 ") fail the ptr check, and a value beyond int range such as
    // "3000000000" fails with result_out_of_range.
    if (ec != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

}  // namespace kqm::skin
