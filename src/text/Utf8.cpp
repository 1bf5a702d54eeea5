/*
 * Reads one UTF-8 character at a byte offset as its length and code point, with length 0 for
 * malformed bytes, and writes a code point as one to four bytes.
 */
#include "text/Utf8.h"

#include <array>

namespace kqm::text {

Utf8Char utf8CharAt(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // i must be below text.size(), because this byte is read without a check.
    if (lead < 0x80) return {1, lead};
    struct Form {
        unsigned char mask, pattern;
        std::size_t length;
        char32_t minimum;
    };
    // A lead byte whose bits under mask equal pattern starts a sequence of length bytes, and at
    // most one form can match.
    static constexpr std::array<Form, 3> kForms{
        {{0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}}};
    const Form* form = nullptr;
    for (const Form& f : kForms) {
        if ((lead & f.mask) == f.pattern) form = &f;
    }
    if (form == nullptr || i + form->length > text.size()) return {};
    char32_t code = lead & static_cast<unsigned char>(~form->mask);
    for (std::size_t k = 1; k < form->length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) return {};
        // Each continuation byte adds six bits: C3 A9 gives 0x03, then (0x03 << 6) | 0x29 =
        // U+00E9.
        code = (code << 6) | (next & 0x3FU);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // C0 80 decodes to 0, which is below the minimum of 0x80, so it is an overlong form.
    if (code < form->minimum || code > 0x10FFFF || surrogate) return {};
    return {form->length, code};
}

void appendUtf8(std::string& out, char32_t cp) {
    const auto put = [&out](char32_t v) { out.push_back(static_cast<char>(static_cast<unsigned char>(v))); };
    if (cp < 0x80) {
        put(cp);
    } else if (cp < 0x800) {
        put(0xC0 | (cp >> 6));
        put(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        put(0xE0 | (cp >> 12));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    } else {
        put(0xF0 | (cp >> 18));
        put(0x80 | ((cp >> 12) & 0x3F));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    }
}

}  // namespace kqm::text
