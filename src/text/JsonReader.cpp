/*
 * Parses a JSON document into a JsonValue tree with a recursive-descent JsonParser that walks a
 * string_view by the offset at_ and throws Refusal on the first error. parseJson checks the byte
 * limit first, then catches the Refusal and turns its offset into a line, a column and a JSON
 * Pointer path through where. While it descends, the parser keeps the nesting depth and the path
 * of member and item steps. Because a throw skips their pops, the path still leads to the failing
 * value when the message is built. Only whole numbers within maxDigits are accepted.
 */
#include "text/JsonReader.h"

#include <algorithm>
#include <stdexcept>

#include "text/Utf8.h"

namespace kqm::text {

// This is a linear search in document order; the parser keeps names unique, so at most one member
// matches.
const JsonValue* JsonValue::find(std::string_view name) const {
    const auto found =
        std::find_if(members_.begin(), members_.end(), [&](const auto& member) { return member.first == name; });
    return found == members_.end() ? nullptr : &found->second;
}

std::string_view jsonKindText(JsonValue::Kind kind) {
    switch (kind) {
        case JsonValue::Kind::Null: return "null";
        case JsonValue::Kind::Bool: return "true or false";
        case JsonValue::Kind::Number: return "a number";
        case JsonValue::Kind::String: return "a string";
        case JsonValue::Kind::Array: return "an array";
        case JsonValue::Kind::Object: return "an object";
    }
    // This line is reached for a kind value outside the listed enumerators.
    return "a value";
}

// The step is escaped as a JSON Pointer step: "a/b~c" gives "/a~1b~0c".
std::string jsonPointerStep(std::string_view name) {
    std::string step = "/";
    for (const char c : name) {
        if (c == '~') {
            step += "~0";
        } else if (c == '/') {
            step += "~1";
        } else {
            step += c;
        }
    }
    return step;
}

namespace {

/// Thrown inside the parser only; parseJson turns it into the result's error.
struct Refusal {
    std::size_t at;
    std::string why;
};

// Gives the value of one hex digit of either case, or -1 for any other character.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

class JsonParser {
public:
    JsonParser(std::string_view text, const JsonLimits& limits) : text_(text), limits_(limits) {}

    JsonValue document() {
        skipSpace();
        JsonValue value = parseValue();
        skipSpace();
        // Only whitespace may follow the top value; at_ then points at the first extra character.
        if (at_ != text_.size()) refuse("text after the end of the document");
        return value;
    }

    // Lines are counted by '\n' and columns in characters, skipping UTF-8 continuation bytes
    // (10xxxxxx), so "é" advances one column. The path is made of the steps left in path_ at the
    // throw, or "the top" when none are left.
    [[nodiscard]] std::string where(std::size_t offset) const {
        std::size_t line = 1;
        std::size_t column = 1;
        for (std::size_t i = 0; i < offset && i < text_.size(); ++i) {
            if (text_[i] == '\n') {
                ++line;
                column = 1;
            } else if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) {
                ++column;
            }
        }
        std::string path;
        for (const auto& step : path_) path += step;
        return "line " + std::to_string(line) + ", column " + std::to_string(column) + " (at " +
               (path.empty() ? std::string("the top") : path) + ")";
    }

    // The current offset is recorded, so callers move at_ first when the message should point
    // elsewhere.
    [[noreturn]] void refuse(std::string why) const { throw Refusal{at_, std::move(why)}; }

private:
    void skipSpace() {
        while (at_ < text_.size() &&
               (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
            ++at_;
    }

    [[nodiscard]] char peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }

    void expectWord(std::string_view word) {
        if (text_.substr(at_, word.size()) != word) refuse("not a JSON value");
        at_ += word.size();
    }

    // The kind is picked by the first character; anything that is not a bracket, quote or literal
    // goes to parseNumber, which refuses non-digits such as "x".
    JsonValue parseValue() {
        JsonValue value;
        switch (peek()) {
            case '{':
                value.kind_ = JsonValue::Kind::Object;
                parseObject(value);
                break;
            case '[':
                value.kind_ = JsonValue::Kind::Array;
                parseArray(value);
                break;
            case '"':
                value.kind_ = JsonValue::Kind::String;
                value.string_ = parseString();
                break;
            case 't':
                expectWord("true");
                value.kind_ = JsonValue::Kind::Bool;
                value.boolean_ = true;
                break;
            case 'f':
                expectWord("false");
                value.kind_ = JsonValue::Kind::Bool;
                break;
            // Null is the default kind, so nothing else needs setting.
            case 'n': expectWord("null"); break;
            // peek gives '\0' both at the end of the text and for a real NUL byte; the offset
            // tells the two apart.
            case '\0':
                if (at_ >= text_.size()) refuse("the document ends where a value should be");
                refuse("not a JSON value");
            default:
                value.kind_ = JsonValue::Kind::Number;
                value.number_ = parseNumber();
                break;
        }
        return value;
    }

    // Counts one more open array or object; the matching --depth_ sits at each closing bracket.
    // With maxDepth 16, the 17th nested bracket is refused.
    void enter() {
        if (++depth_ > limits_.maxDepth)
            refuse("nested deeper than " + std::to_string(limits_.maxDepth) + " arrays and objects");
    }

    void parseObject(JsonValue& object) {
        enter();
        ++at_;
        skipSpace();
        if (peek() == '}') {
            ++at_;
            --depth_;
            return;
        }
        for (;;) {
            skipSpace();
            if (peek() != '"') refuse("a member name (a string) is expected");
            const std::size_t nameAt = at_;
            std::string name = parseString();
            // at_ moves back to the name's quote, so the message points at the repeated name
            // rather than after it.
            if (object.find(name) != nullptr) {
                at_ = nameAt;
                refuse("the member \"" + name + "\" is given twice");
            }
            skipSpace();
            if (peek() != ':') refuse("':' is expected after a member name");
            ++at_;
            skipSpace();
            // The step is pushed only while the member's value is parsed, so errors in the name or
            // the ':' point at the enclosing object.
            path_.push_back(jsonPointerStep(name));
            JsonValue member = parseValue();
            path_.pop_back();
            object.members_.emplace_back(std::move(name), std::move(member));
            skipSpace();
            if (peek() == ',') {
                ++at_;
                continue;
            }
            if (peek() == '}') {
                ++at_;
                --depth_;
                return;
            }
            refuse("',' or '}' is expected");
        }
    }

    void parseArray(JsonValue& array) {
        enter();
        ++at_;
        skipSpace();
        if (peek() == ']') {
            ++at_;
            --depth_;
            return;
        }
        for (;;) {
            skipSpace();
            // An array step is the item's index, so the third item gives "/2".
            path_.push_back("/" + std::to_string(array.items_.size()));
            array.items_.push_back(parseValue());
            path_.pop_back();
            skipSpace();
            if (peek() == ',') {
                ++at_;
                continue;
            }
            if (peek() == ']') {
                ++at_;
                --depth_;
                return;
            }
            refuse("',' or ']' is expected");
        }
    }

    std::int64_t parseNumber() {
        const bool negative = peek() == '-';
        if (negative) ++at_;
        // A lone "-" or any non-digit start is refused here.
        if (peek() < '0' || peek() > '9') refuse("not a JSON value");
        const std::size_t first = at_;
        while (peek() >= '0' && peek() <= '9') ++at_;
        const std::size_t digits = at_ - first;
        // Leading zeros are refused: "0" and "-0" pass, while "01" is refused at its first digit.
        if (digits > 1 && text_[first] == '0') {
            at_ = first;
            refuse("a number must not start with 0");
        }
        if (peek() == '.' || peek() == 'e' || peek() == 'E') refuse("only whole numbers are used here");
        // With at most 15 digits the value stays below 10^15, far inside int64, so the loop below
        // cannot overflow.
        if (digits > static_cast<std::size_t>(limits_.maxDigits)) {
            at_ = first;
            refuse("the number is too large (more than " + std::to_string(limits_.maxDigits) + " digits)");
        }
        std::int64_t value = 0;
        for (std::size_t i = first; i < at_; ++i) value = value * 10 + (text_[i] - '0');
        return negative ? -value : value;
    }

    char32_t parseHex4() {
        // The length is checked first, so the four digit reads below stay inside text_.
        if (at_ + 4 > text_.size()) refuse("\\u needs four hex digits");
        char32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = hexDigit(text_[at_ + static_cast<std::size_t>(i)]);
            if (digit < 0) refuse("\\u needs four hex digits");
            value = value * 16 + static_cast<char32_t>(digit);
        }
        at_ += 4;
        return value;
    }

    std::string parseString() {
        ++at_;  // the opening quote
        std::string out;
        for (;;) {
            if (at_ >= text_.size()) refuse("the string is not closed");
            const auto c = static_cast<unsigned char>(text_[at_]);
            if (c == '"') {
                ++at_;
                return out;
            }
            // Raw bytes below 0x20 are not allowed inside JSON strings.
            if (c < 0x20) refuse("a control character must be written as an escape in a string");
            if (c == '\\') {
                ++at_;
                parseEscape(out);
                continue;
            }
            // One whole UTF-8 sequence is copied as it is; a length of 0 marks bytes that do not
            // form one.
            const Utf8Char ch = utf8CharAt(text_, at_);
            if (ch.length == 0) refuse("the bytes are not UTF-8");
            out.append(text_.substr(at_, ch.length));
            at_ += ch.length;
        }
    }

    void parseEscape(std::string& out) {
        const char c = peek();
        ++at_;
        switch (c) {
            case '"': out += '"'; return;
            case '\\': out += '\\'; return;
            case '/': out += '/'; return;
            case 'b': out += '\b'; return;
            case 'f': out += '\f'; return;
            case 'n': out += '\n'; return;
            case 'r': out += '\r'; return;
            case 't': out += '\t'; return;
            case 'u': break;
            // at_ steps back so the message points at the escape letter.
            default: --at_; refuse("unknown escape in a string");
        }
        char32_t cp = parseHex4();
        // A low surrogate may only follow a high one.
        if (cp >= 0xDC00 && cp <= 0xDFFF) refuse("a lone low surrogate in \\u escapes");
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (text_.substr(at_, 2) != "\\u") refuse("a high surrogate without its low surrogate");
            at_ += 2;
            const char32_t low = parseHex4();
            if (low < 0xDC00 || low > 0xDFFF) refuse("a high surrogate without its low surrogate");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(out, cp);
    }

    std::string_view text_;
    const JsonLimits& limits_;
    std::size_t at_ = 0;
    std::size_t depth_ = 0;
    std::vector<std::string> path_;
};

JsonParse parseJson(std::string_view text, const JsonLimits& limits) {
    JsonParse result;
    // Larger documents are refused before any parsing, and the message gives no position.
    if (text.size() > limits.maxBytes) {
        result.error = "the document is larger than " + std::to_string(limits.maxBytes) + " bytes";
        return result;
    }
    JsonParser parser(text, limits);
    try {
        result.value = parser.document();
    } catch (const Refusal& refusal) {
        result.error = parser.where(refusal.at) + ": " + refusal.why;
        // The value is reset, so a failed result always holds a null value.
        result.value = {};
    }
    return result;
}

}  // namespace kqm::text
