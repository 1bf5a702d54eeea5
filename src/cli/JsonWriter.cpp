/*
 * Escapes text into JSON string literals and writes a JSON document to the out_ stream, one call
 * per key, value or bracket. levels_ is a stack with one entry for each open object or array,
 * holding its layout and how many items it has so far. beforeValue runs before every key, value
 * and opening bracket and writes the commas, line breaks and indentation. afterKey_ keeps a value
 * on the same line as its key. Every open call must be matched by a close call, in reverse order.
 */
#include "cli/JsonWriter.h"

#include <array>

namespace kqm::cli {

namespace {

/// The length of the UTF-8 sequence starting at text[i], 0 when the bytes there are not UTF-8.
std::size_t utf8Length(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) return 1;
    struct Form {
        unsigned char mask, pattern;
        std::size_t length;
        unsigned minimum;
    };
    // Each form holds a lead-byte mask and pattern, the sequence length, and the smallest code
    // point that length may carry, so an overlong encoding falls below its minimum. The patterns
    // exclude each other, so at most one form matches. Continuation bytes 0x80 to 0xBF match none
    // and give 0.
    static constexpr std::array<Form, 3> kForms{
        {{0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}}};
    const Form* form = nullptr;
    for (const Form& f : kForms) {
        if ((lead & f.mask) == f.pattern) form = &f;
    }
    if (form == nullptr) return 0;
    const std::size_t length = form->length;
    const unsigned minimum = form->minimum;
    // Keeps the payload bits of the lead byte. For C3 A9: 0xC3 & 0x1F = 0x03, then (0x03 << 6) |
    // 0x29 = 0xE9, which is at least 0x80, so the length is 2. C0 80 decodes to 0 and is rejected
    // as overlong.
    unsigned code = lead & static_cast<unsigned char>(~form->mask);
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) return 0;
        code = (code << 6) | (next & 0x3FU);
    }
    // Surrogates and values above U+10FFFF are not Unicode scalar values and give 0, like a
    // truncated or overlong sequence.
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return code < minimum || code > 0x10FFFF || surrogate ? 0 : length;
}

}  // namespace

std::string JsonWriter::quoted(std::string_view text) {
    static constexpr std::array<char, 16> kHex{'0', '1', '2', '3', '4', '5', '6', '7',
                                               '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else if (const std::size_t length = utf8Length(text, i); length == 0) {
            // A byte that starts no valid sequence is replaced on its own, and scanning resumes at
            // the next byte.
            out += "\xEF\xBF\xBD";  // U+FFFD for a byte that is not UTF-8
        } else {
            out.append(text.substr(i, length));
            i += length;
            continue;
        }
        ++i;
    }
    return out + '"';
}

JsonWriter::~JsonWriter() {
    // A final newline is written only once something was written and every container has been
    // closed.
    if (wroteSomething_ && levels_.empty()) out_ << '\n';
}

void JsonWriter::newline(std::size_t depth) {
    out_ << '\n';
    for (std::size_t i = 0; i < depth; ++i) out_ << "  ";
}

void JsonWriter::beforeValue() {
    wroteSomething_ = true;
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (levels_.empty()) return;
    Level& level = levels_.back();
    // Keys count as an object's items, so the value after a key is not counted again. Inline
    // arrays separate items with ", ", and Lines containers put each item on its own line,
    // indented two spaces per open level.
    if (level.items++ > 0) out_ << (level.layout == Layout::Inline ? ", " : ",");
    if (level.layout == Layout::Lines) newline(levels_.size());
}

JsonWriter& JsonWriter::key(std::string_view name) {
    beforeValue();
    out_ << quoted(name) << ": ";
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::open(char bracket, bool object, Layout layout) {
    beforeValue();
    out_ << bracket;
    levels_.push_back({object, layout});
    return *this;
}

JsonWriter& JsonWriter::close(char bracket) {
    // Needs an open container. beginObject, key("a"), value(1), endObject writes {, newline, two
    // spaces, "a": 1, newline, }. A container with no items closes right after its bracket, as {}
    // or [].
    const Level level = levels_.back();
    levels_.pop_back();
    if (level.layout == Layout::Lines && level.items > 0) newline(levels_.size());
    out_ << bracket;
    return *this;
}

JsonWriter& JsonWriter::beginObject() { return open('{', true, Layout::Lines); }
JsonWriter& JsonWriter::endObject() { return close('}'); }
JsonWriter& JsonWriter::beginArray(Layout layout) { return open('[', false, layout); }
JsonWriter& JsonWriter::endArray() { return close(']'); }

JsonWriter& JsonWriter::value(std::string_view text) {
    beforeValue();
    out_ << quoted(text);
    return *this;
}

JsonWriter& JsonWriter::value(bool flag) {
    beforeValue();
    out_ << (flag ? "true" : "false");
    return *this;
}

JsonWriter& JsonWriter::value(std::int64_t number) {
    beforeValue();
    out_ << number;
    return *this;
}

JsonWriter& JsonWriter::null() {
    beforeValue();
    out_ << "null";
    return *this;
}

}  // namespace kqm::cli
