/*
 * Splits language-table text into items in one pass. It skips blanks and then reads either a
 * quoted item, with doubled quotes collapsed, or a bare run of bytes up to the next blank.
 */
#include "skin/TableItems.h"

namespace kqm::skin {

namespace {
// Any byte up to 0x20 is blank, control characters included; UTF-8 bytes are above 0x7F after the
// cast, so they are never blank.
bool isBlank(char c) { return static_cast<unsigned char>(c) <= 0x20; }
}  // namespace

TableItems splitTableItems(std::string_view text) {
    TableItems result;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (true) {
        while (i < n && isBlank(text[i])) ++i;
        if (i >= n) break;
        std::string item;
        if (text[i] == '"') {
            ++i;
            bool closed = false;
            while (i < n) {
                if (text[i] != '"') {
                    item.push_back(text[i++]);
                } else if (i + 1 < n && text[i + 1] == '"') {
                    item.push_back('"');
                    i += 2;
                } else {
                    ++i;
                    closed = true;
                    break;
                }
            }
            // An item with no closing quote still keeps what was read up to the end.
            if (!closed) result.unterminatedQuote = true;
        } else {
            const std::size_t start = i;
            while (i < n && !isBlank(text[i])) ++i;
            item.assign(text.substr(start, i - start));
        }
        result.items.push_back(std::move(item));
    }
    return result;
}

}  // namespace kqm::skin
