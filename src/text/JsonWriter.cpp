/*
 * Streams indented JSON straight to an ostream. A stack of open levels lets each value know
 * whether it needs a comma, a newline and indentation. Every key, value and opening bracket goes
 * through beforeValue first; key sets afterKey_, so the value after it stays on the same line.
 * Each begin needs its matching end.
 */
#include "text/JsonWriter.h"

#include <array>

#include "text/Utf8.h"

namespace kqm::text {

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
        } else if (const text::Utf8Char ch = text::utf8CharAt(text, i); ch.length == 0) {
            out += "\xEF\xBF\xBD";  // U+FFFD for a byte that is not UTF-8
        } else {
            if (ch.codePoint >= 0x80 && ch.codePoint <= 0x9F) {
                // C1 controls are valid JSON as they are, but a terminal showing the output may obey them.
                out += "\\u00";
                out += kHex[ch.codePoint >> 4];
                out += kHex[ch.codePoint & 0xF];
            } else {
                out.append(text.substr(i, ch.length));
            }
            i += ch.length;
            continue;
        }
        ++i;
    }
    return out + '"';
}

JsonWriter::~JsonWriter() {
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
    // The first item of a level gets no comma; later items get ", " in Inline layout, or ","
    // before the newline in Lines layout.
    if (level.items++ > 0) out_ << (level.layout == Layout::Inline ? ", " : ",");
    // The indent is two spaces per open level, so a member of the top object gets two spaces.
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
    const Level level = levels_.back();
    levels_.pop_back();
    // An empty level closes right after its bracket, giving {} or []; otherwise the closer goes on
    // its own line at the outer depth.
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

}  // namespace kqm::text
