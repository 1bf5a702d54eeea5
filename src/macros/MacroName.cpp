#include "macros/MacroName.h"

#include <vector>

namespace kqm::macros {

namespace {

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes well-formed UTF-8 (no overlongs, no surrogates, at most U+10FFFF); nothing otherwise.
std::optional<std::vector<char32_t>> decodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        char32_t cp = 0;
        char32_t min = 0;
        if (b0 < 0x80) {
            cp = b0;
        } else if ((b0 & 0xE0) == 0xC0) {
            extra = 1;
            cp = b0 & 0x1F;
            min = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            extra = 2;
            cp = b0 & 0x0F;
            min = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            extra = 3;
            cp = b0 & 0x07;
            min = 0x10000;
        } else
            return std::nullopt;
        if (i + extra >= text.size()) return std::nullopt;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(text[i + k]);
            if ((b & 0xC0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (b & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

}  // namespace

bool nameIsEmpty(const MacroName& name) { return name[0] == 0 && name[1] == 0; }

std::string nameToUtf8(const MacroName& name) {
    std::string out;
    for (std::size_t i = 0; i < kMacroNameUnits; ++i) {
        const auto unit = static_cast<char16_t>((name[2 * i] << 8) | name[2 * i + 1]);
        if (unit == 0) break;
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < kMacroNameUnits) {
            const auto next = static_cast<char16_t>((name[2 * i + 2] << 8) | name[2 * i + 3]);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                appendUtf8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (next - 0xDC00));
                ++i;
                continue;
            }
        }
        appendUtf8(out, (unit >= 0xD800 && unit <= 0xDFFF) ? char32_t{0xFFFD} : char32_t{unit});
    }
    return out;
}

NameResult nameFromUtf8(std::string_view text) {
    const auto codePoints = decodeUtf8(text);
    if (!codePoints) return {std::nullopt, NameError::InvalidUtf8};
    if (codePoints->empty()) return {std::nullopt, NameError::Empty};
    std::vector<char16_t> units;
    for (const char32_t cp : *codePoints) {
        if (cp == 0) return {std::nullopt, NameError::InvalidUtf8};
        if (cp < 0x10000) {
            units.push_back(static_cast<char16_t>(cp));
        } else {
            units.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        }
    }
    if (units.size() > kMacroNameUnits) return {std::nullopt, NameError::TooLong};
    MacroName name{};
    for (std::size_t i = 0; i < units.size(); ++i) {
        name[2 * i] = static_cast<std::uint8_t>(units[i] >> 8);
        name[2 * i + 1] = static_cast<std::uint8_t>(units[i] & 0xFF);
    }
    return {name, NameError::Empty};
}

bool nameIsWellFormed(const MacroName& name) {
    const auto unit = [&name](std::size_t i) { return static_cast<char16_t>((name[2 * i] << 8) | name[2 * i + 1]); };
    std::size_t i = 0;
    for (; i < kMacroNameUnits && unit(i) != 0; ++i) {
        const char16_t u = unit(i);
        if (u < 0x20 || (u >= 0x7F && u < 0xA0) || u == 0xFFFE || u == 0xFFFF) return false;
        if (u >= 0xDC00 && u <= 0xDFFF) return false;  // a low surrogate without its high one
        if (u >= 0xD800 && u <= 0xDBFF) {
            const bool paired = i + 1 < kMacroNameUnits && unit(i + 1) >= 0xDC00 && unit(i + 1) <= 0xDFFF;
            if (!paired) return false;
            ++i;
        }
    }
    for (; i < kMacroNameUnits; ++i) {
        if (unit(i) != 0) return false;
    }
    return true;
}

}  // namespace kqm::macros
