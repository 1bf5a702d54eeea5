#include "desktop/KConfigValues.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <system_error>

namespace kqm::desktop {

namespace {

/// KConfig trims blanks, tabs and carriage returns around lines, keys and values.
constexpr std::string_view kConfigBlanks = " \t\r";
/// Qt's number conversions also skip these.
constexpr std::string_view kNumberBlanks = " \t\n\v\f\r";

std::string_view trimmed(std::string_view text, std::string_view blanks) {
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::optional<int> hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

/// "\xNN": the byte, or 'x' when a digit is not hexadecimal (KDE's reading; both digits are consumed).
char hexByte(char high, char low) {
    const auto h = hexDigit(high);
    const auto l = hexDigit(low);
    if (!h || !l) return 'x';
    return static_cast<char>((*h << 4) | *l);
}

struct SimpleEscape {
    char letter;
    char byte;
};
constexpr std::array<SimpleEscape, 5> kSimpleEscapes{{{'s', ' '}, {'t', '\t'}, {'n', '\n'}, {'r', '\r'}, {'\\', '\\'}}};

constexpr std::array<std::string_view, 4> kNoWords{"false", "no", "off", "0"};

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

/// A number's text without its leading plus sign; empty when a second sign follows it ("+-5").
std::string_view withoutPlus(std::string_view text) {
    if (text.empty() || text.front() != '+') return text;
    text.remove_prefix(1);
    return !text.empty() && (text.front() == '-' || text.front() == '+') ? std::string_view{} : text;
}

}  // namespace

std::string unescapeKConfig(std::string_view text) {
    if (text.find('\\') == std::string_view::npos) return std::string(text);
    text = trimmed(text, kConfigBlanks);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i >= text.size()) {  // a backslash at the end stays
            out += '\\';
            break;
        }
        const char c = text[i];
        const auto simple = std::find_if(kSimpleEscapes.begin(), kSimpleEscapes.end(),
                                         [c](const SimpleEscape& e) { return e.letter == c; });
        if (simple != kSimpleEscapes.end()) {
            out += simple->byte;
        } else if (c == ';' || c == ',') {
            out += '\\';
            out += c;
        } else if (c == 'x') {
            if (i + 2 < text.size()) {
                out += hexByte(text[i + 1], text[i + 2]);
                i += 2;
            } else {
                out += 'x';
                break;
            }
        } else {
            out += '\\';  // an unknown escape: KDE keeps the backslash and drops the letter
        }
    }
    return out;
}

std::optional<int> kconfigInt(std::string_view text) {
    text = withoutPlus(trimmed(text, kNumberBlanks));
    if (text.empty()) return std::nullopt;
    std::int64_t wide = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), wide, 10);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    // KDE's conversion keeps the low 32 bits of a number beyond the int range.
    return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(wide)));
}

bool kconfigBool(std::string_view text) {
    return std::none_of(kNoWords.begin(), kNoWords.end(),
                        [&](std::string_view no) { return equalsIgnoringCase(text, no); });
}

std::optional<double> kconfigDouble(std::string_view text) {
    text = withoutPlus(trimmed(text, kNumberBlanks));
    if (text.empty()) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace kqm::desktop
