/*
 * Turns the raw bytes of one language table into an IniDocument and the first fault met on the
 * way, and names faults for messages. The bytes are decoded first, then cut into items, then
 * handed to fromLines.
 */
#include "skin/LangTable.h"

#include "skin/TableItems.h"
#include "skin/Utf16Text.h"

namespace kqm::skin {

std::string_view langTableErrorName(LangTableError error) {
    switch (error) {
        case LangTableError::None: return "none";
        case LangTableError::NoByteOrderMark: return "no byte order mark";
        case LangTableError::OddByteCount: return "odd byte count";
        case LangTableError::UnpairedSurrogate: return "unpaired surrogate";
        case LangTableError::UnterminatedQuote: return "unterminated quote";
    }
    return "unknown";
}

LangTableLoad parseLangTable(std::span<const std::uint8_t> bytes) {
    LangTableLoad result;
    const Utf16Decode text = decodeUtf16LeWithBom(bytes);
    switch (text.error) {
        case Utf16Error::None: break;
        // Without a byte order mark nothing is parsed and the table stays empty. The other
        // decoding faults are kept, and reading goes on.
        case Utf16Error::NoByteOrderMark: result.error = LangTableError::NoByteOrderMark; return result;
        case Utf16Error::OddByteCount: result.error = LangTableError::OddByteCount; break;
        case Utf16Error::UnpairedSurrogate: result.error = LangTableError::UnpairedSurrogate; break;
    }
    const TableItems items = splitTableItems(text.utf8);
    // This is noted only when decoding was sound, so the first fault met is the one reported.
    if (items.unterminatedQuote && result.ok()) result.error = LangTableError::UnterminatedQuote;
    result.table = IniDocument::fromLines(items.items);
    return result;
}

}  // namespace kqm::skin
