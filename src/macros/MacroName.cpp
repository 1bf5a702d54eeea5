/*
 * Converts macro names between UTF-8 text and the 32-byte big-endian UTF-16 form, and checks
 * stored names. nameFromUtf8 decodes the text to code points, splits those above U+FFFF into
 * surrogate pairs and writes each unit high byte first. nameToUtf8 reads units up to the first
 * zero and rejoins pairs. nameIsWellFormed is stricter than nameToUtf8: it rejects control
 * characters, lone surrogates and any nonzero unit after the terminator, which nameToUtf8 would
 * replace or never reach.
 */
#include "macros/MacroName.h"

#include <vector>

#include "text/Utf8.h"

namespace kqm::macros {

namespace {

// Decodes well-formed UTF-8 (no overlongs, no surrogates, at most U+10FFFF); nothing otherwise.
std::optional<std::vector<char32_t>> decodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const text::Utf8Char ch = text::utf8CharAt(text, i);
        // A zero length rejects the whole text instead of decoding part of it; it also keeps i
        // from standing still.
        if (ch.length == 0) return std::nullopt;
        out.push_back(ch.codePoint);
        i += ch.length;
    }
    return out;
}

}  // namespace

bool nameIsEmpty(const MacroName& name) { return name[0] == 0 && name[1] == 0; }

std::string nameToUtf8(const MacroName& name) {
    std::string out;
    for (std::size_t i = 0; i < kMacroNameUnits; ++i) {
        // Unit i is bytes 2i (high) and 2i+1 (low): bytes 0x00 0x41 give 0x0041, "A".
        const auto unit = static_cast<char16_t>((name[2 * i] << 8) | name[2 * i + 1]);
        if (unit == 0) break;
        // A high surrogate in the sixteenth unit has no partner inside the name and falls through
        // to U+FFFD.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < kMacroNameUnits) {
            const auto next = static_cast<char16_t>((name[2 * i + 2] << 8) | name[2 * i + 3]);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                text::appendUtf8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (next - 0xDC00));
                // Skips the low surrogate just consumed.
                ++i;
                continue;
            }
        }
        text::appendUtf8(out, (unit >= 0xD800 && unit <= 0xDFFF) ? char32_t{0xFFFD} : char32_t{unit});
    }
    return out;
}

NameResult nameFromUtf8(std::string_view text) {
    const auto codePoints = decodeUtf8(text);
    if (!codePoints) return {std::nullopt, NameError::InvalidUtf8};
    if (codePoints->empty()) return {std::nullopt, NameError::Empty};
    std::vector<char16_t> units;
    for (const char32_t cp : *codePoints) {
        // U+0000 would read back as the terminator and cut the name short, so it is refused.
        if (cp == 0) return {std::nullopt, NameError::InvalidUtf8};
        if (cp < 0x10000) {
            units.push_back(static_cast<char16_t>(cp));
        } else {
            // Example: U+1F600 gives 0xF600 >> 10 = 0x3D, so D83D, and 0xF600 & 0x3FF = 0x200, so
            // DE00.
            units.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        }
    }
    // The limit counts code units, not characters: sixteen BMP characters fit, but eight
    // characters beyond the BMP already fill the name.
    if (units.size() > kMacroNameUnits) return {std::nullopt, NameError::TooLong};
    // Value-initialised, so every unit after the text is the 0x0000 padding.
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
            // Steps over the paired low surrogate, which the lone-low test would otherwise reject.
            ++i;
        }
    }
    // Past the first zero unit, every remaining unit must also be zero.
    for (; i < kMacroNameUnits; ++i) {
        if (unit(i) != 0) return false;
    }
    return true;
}

}  // namespace kqm::macros
