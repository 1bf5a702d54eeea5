#pragma once
// UTF-8 for every library: which bytes form one well-formed character, and a character's bytes.
// Plain C++.

#include <cstddef>
#include <string>
#include <string_view>

namespace kqm::text {

/// One well-formed UTF-8 character at the start of a text.
struct Utf8Char {
    std::size_t length = 0;  ///< bytes it takes; 0 when the bytes there are not UTF-8
    char32_t codePoint = 0;
};

/// The character starting at text[i]. Overlong forms, surrogates, code points past U+10FFFF and cut
/// sequences are not UTF-8 (length 0).
[[nodiscard]] Utf8Char utf8CharAt(std::string_view text, std::size_t i);

/// Appends code point `cp` (at most U+10FFFF) to `out` in UTF-8.
void appendUtf8(std::string& out, char32_t cp);

}  // namespace kqm::text
