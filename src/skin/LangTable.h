#pragma once
// Reading one language table: UTF-16 LE text with byte order mark, cut into quoted items, each item one
// line of an INI text ("[lang1]", "Str004=Office Mode", ";comment"). Texts come out as UTF-8.

#include <cstdint>
#include <span>
#include <string_view>

#include "skin/IniDocument.h"

namespace kqm::skin {

enum class LangTableError {
    None,
    NoByteOrderMark,    ///< not a table at all; the document is empty
    OddByteCount,       ///< cut-off file; the half character at the end was dropped
    UnpairedSurrogate,  ///< a broken character, replaced by U+FFFD
    UnterminatedQuote,  ///< the last item never closed its quote; it runs to the end of the text
};

[[nodiscard]] std::string_view langTableErrorName(LangTableError error);

struct LangTableLoad {
    IniDocument table;                            ///< everything that could be read
    LangTableError error = LangTableError::None;  ///< the first fault met, None for a sound table
    [[nodiscard]] bool ok() const { return error == LangTableError::None; }
};

[[nodiscard]] LangTableLoad parseLangTable(std::span<const std::uint8_t> bytes);

}  // namespace kqm::skin
