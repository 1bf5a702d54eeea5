/*
 * Escapes text for a terminal, one step per byte or character. Bytes with a short C escape become
 * backslash-letter, and other C0 controls and DEL become \xNN. The rest is decoded as UTF-8: each
 * malformed byte is escaped alone and decoding resumes at the next byte. Well-formed characters in
 * the listed ranges have all their bytes escaped, and every other character is copied unchanged.
 */
#include "cli/TerminalText.h"

#include <algorithm>
#include <array>
#include <utility>

#include "text/Utf8.h"

namespace kqm::cli {

namespace {

/// Bytes with a short C escape of their own.
constexpr std::array<std::pair<char, char>, 9> kShortEscapes{{
    {'\a', 'a'},
    {'\b', 'b'},
    {'\t', 't'},
    {'\n', 'n'},
    {'\v', 'v'},
    {'\f', 'f'},
    {'\r', 'r'},
    {'\x1B', 'e'},
    {'\\', '\\'},
}};

/// Well-formed characters a terminal would obey or that reorder what follows them: the C1 controls and
/// the bidirectional marks, embeddings, overrides and isolates.
constexpr std::array<std::pair<char32_t, char32_t>, 4> kEscapedRanges{{
    {0x80, 0x9F},
    {0x200E, 0x200F},
    {0x202A, 0x202E},
    {0x2066, 0x2069},
}};

// Uppercase hex, two digits: 0x7F becomes "\x7F".
void appendHexByte(std::string& out, unsigned char byte) {
    static constexpr std::string_view kDigits = "0123456789ABCDEF";
    out += "\\x";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xF];
}

bool escapedCharacter(char32_t code) {
    // Both ends of each range are included.
    return std::any_of(kEscapedRanges.begin(), kEscapedRanges.end(),
                       [&](const auto& range) { return code >= range.first && code <= range.second; });
}

}  // namespace

std::string terminalText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Checked first, so a backslash or a newline gets its letter escape, not the \xNN form.
        const auto shortEscape =
            std::find_if(kShortEscapes.begin(), kShortEscapes.end(), [&](const auto& e) { return e.first == text[i]; });
        if (shortEscape != kShortEscapes.end()) {
            out += '\\';
            out += shortEscape->second;
            ++i;
            continue;
        }
        if (byte < 0x20 || byte == 0x7F) {
            appendHexByte(out, byte);
            ++i;
            continue;
        }
        const text::Utf8Char ch = text::utf8CharAt(text, i);
        // Length 0 marks bytes that are not well-formed UTF-8 at i; only one byte is escaped and
        // consumed.
        if (ch.length == 0) {
            appendHexByte(out, byte);
            ++i;
            continue;
        }
        if (escapedCharacter(ch.codePoint)) {
            // U+202E, encoded E2 80 AE, becomes "\xE2\x80\xAE", so no reordering mark reaches the
            // terminal whole.
            for (std::size_t k = 0; k < ch.length; ++k) appendHexByte(out, static_cast<unsigned char>(text[i + k]));
        } else {
            out.append(text.substr(i, ch.length));
        }
        i += ch.length;
    }
    return out;
}

}  // namespace kqm::cli
