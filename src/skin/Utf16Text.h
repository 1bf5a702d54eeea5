#pragma once
// Turning the UTF-16 little-endian bytes of a language table into UTF-8 text.

#include <cstdint>
#include <span>
#include <string>

namespace kqm::skin {

enum class Utf16Error {
    None,
    NoByteOrderMark,    ///< the bytes do not begin with FF FE; nothing was decoded
    OddByteCount,       ///< the last byte is half a character (a cut-off file); it was dropped
    UnpairedSurrogate,  ///< a surrogate without its partner; it became U+FFFD
};

struct Utf16Decode {
    std::string utf8;
    Utf16Error error = Utf16Error::None;  ///< the first fault met; the text holds everything else
};

/// Decodes `bytes`, which must begin with the byte order mark FF FE (skipped).
[[nodiscard]] Utf16Decode decodeUtf16LeWithBom(std::span<const std::uint8_t> bytes);

}  // namespace kqm::skin
