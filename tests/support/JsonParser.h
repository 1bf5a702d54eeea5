/*
 * JsonReader keeps one cursor, pos_, into a string_view and descends recursively. value() picks
 * object, array, string, literal or number from the first character. Each step returns nullopt at
 * its first fault, and document() also requires that only whitespace is left. Arrays and objects
 * are held through shared_ptr, so JsonValue can contain them while its own type is still
 * incomplete, and copies share one container.
 */
#pragma once
// A small strict JSON reader for tests of the tool's --json output: the whole text must be one value
// (RFC 8259 grammar, no trailing data); any fault makes parseJson return nothing.

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kqm::test {

// Declared first because JsonObject and JsonArray name JsonValue before it is defined.
struct JsonValue;
using JsonObject = std::map<std::string, JsonValue>;
using JsonArray = std::vector<JsonValue>;

struct JsonValue {
    std::variant<std::nullptr_t, bool, double, std::string, std::shared_ptr<JsonArray>, std::shared_ptr<JsonObject>>
        value;

    [[nodiscard]] bool isNull() const { return std::holds_alternative<std::nullptr_t>(value); }
    // Each accessor uses std::get, which throws std::bad_variant_access when the value is of
    // another kind.
    [[nodiscard]] const std::string& str() const { return std::get<std::string>(value); }
    [[nodiscard]] double num() const { return std::get<double>(value); }
    [[nodiscard]] bool boolean() const { return std::get<bool>(value); }
    [[nodiscard]] const JsonArray& arr() const { return *std::get<std::shared_ptr<JsonArray>>(value); }
    [[nodiscard]] const JsonObject& obj() const { return *std::get<std::shared_ptr<JsonObject>>(value); }
    /// A member of an object; throws when there is none.
    [[nodiscard]] const JsonValue& operator[](const std::string& key) const { return obj().at(key); }
    // at() throws std::out_of_range for an index past the end.
    [[nodiscard]] const JsonValue& operator[](std::size_t index) const { return arr().at(index); }
    // Goes through obj(), so asking this of a non-object throws.
    [[nodiscard]] bool has(const std::string& key) const { return obj().count(key) != 0; }
};

namespace detail {

class JsonReader {
public:
    explicit JsonReader(std::string_view text) : text_(text) {}

    // Example: for "1 x", value() reads 1, but pos_ stops at 'x', short of the end, so the result
    // is nullopt.
    std::optional<JsonValue> document() {
        auto v = value();
        skipSpace();
        if (!v || pos_ != text_.size()) return std::nullopt;
        return v;
    }

private:
    void skipSpace() {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\n' || text_[pos_] == '\t' || text_[pos_] == '\r'))
            ++pos_;
    }
    bool take(std::string_view word) {
        // substr stops at the end of the text, so a word longer than what is left simply fails to
        // match.
        if (text_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }
    std::optional<JsonValue> value() {
        skipSpace();
        if (pos_ >= text_.size()) return std::nullopt;
        const char c = text_[pos_];
        if (c == '{') return object();
        if (c == '[') return array();
        if (c == '"') {
            auto s = string();
            if (!s) return std::nullopt;
            return JsonValue{*s};
        }
        // Literals match by prefix. In "truex" the trailing "x" is left over, and document() or
        // the caller's comma check rejects it.
        if (take("true")) return JsonValue{true};
        if (take("false")) return JsonValue{false};
        if (take("null")) return JsonValue{nullptr};
        // Anything else is tried as a number, and number() returns nullopt when it is not one.
        return number();
    }
    std::optional<JsonValue> number() {
        const std::size_t start = pos_;
        if (pos_ < text_.size() && text_[pos_] == '-') ++pos_;
        if (pos_ >= text_.size() || !isDigit(text_[pos_])) return std::nullopt;
        // A leading zero followed by another digit is rejected: "01" fails, while "0" and "0.5"
        // pass. A lone "-" fails at the digit check above.
        if (text_[pos_] == '0' && pos_ + 1 < text_.size() && isDigit(text_[pos_ + 1])) return std::nullopt;
        while (pos_ < text_.size() && isDigit(text_[pos_])) ++pos_;
        if (pos_ < text_.size() && text_[pos_] == '.') {
            ++pos_;
            // A '.' must be followed by at least one digit, so "1." fails.
            if (pos_ >= text_.size() || !isDigit(text_[pos_])) return std::nullopt;
            while (pos_ < text_.size() && isDigit(text_[pos_])) ++pos_;
        }
        // The span has already been checked against the grammar, so strtod converts all of it.
        return JsonValue{std::strtod(std::string(text_.substr(start, pos_ - start)).c_str(), nullptr)};
    }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
    std::optional<std::string> string() {
        if (!take("\"")) return std::nullopt;
        std::string out;
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c == '"') return out;
            // Raw control characters are not allowed inside a string; they must come escaped.
            if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= text_.size()) return std::nullopt;
            const char e = text_[pos_++];
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'n': out += '\n'; break;
                case 't': out += '\t'; break;
                case 'r': out += '\r'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'u': {
                    if (pos_ + 4 > text_.size()) return std::nullopt;
                    // The next four characters are read as hexadecimal.
                    const auto code = std::strtoul(std::string(text_.substr(pos_, 4)).c_str(), nullptr, 16);
                    pos_ += 4;
                    // The writer escapes control characters only (C0, DEL and C1).
                    if (code >= 0x100) return std::nullopt;
                    // Codes 0x80 to 0xFF become two UTF-8 bytes. For example, 0xE9 gives 0xC0|3 =
                    // 0xC3 and 0x80|0x29 = 0xA9.
                    if (code < 0x80) {
                        out += static_cast<char>(code);
                    } else {
                        out += static_cast<char>(0xC0 | (code >> 6));
                        out += static_cast<char>(0x80 | (code & 0x3F));
                    }
                    break;
                }
                default: return std::nullopt;
            }
        }
        // The text ended before the closing quote.
        return std::nullopt;
    }
    std::optional<JsonValue> array() {
        // Steps over the '[' that value() saw.
        ++pos_;
        auto out = std::make_shared<JsonArray>();
        skipSpace();
        // An empty array. A trailing comma, as in "[1,]", fails because value() on ']' falls
        // through to number().
        if (take("]")) return JsonValue{out};
        while (true) {
            auto v = value();
            if (!v) return std::nullopt;
            out->push_back(*v);
            skipSpace();
            if (take("]")) return JsonValue{out};
            if (!take(",")) return std::nullopt;
        }
    }
    std::optional<JsonValue> object() {
        ++pos_;
        auto out = std::make_shared<JsonObject>();
        skipSpace();
        if (take("}")) return JsonValue{out};
        while (true) {
            // Whitespace may come after '{' or ',' and before the key.
            skipSpace();
            auto key = string();
            if (!key) return std::nullopt;
            skipSpace();
            if (!take(":")) return std::nullopt;
            auto v = value();
            if (!v || !out->emplace(*key, *v).second) return std::nullopt;  // a key twice is a fault here
            skipSpace();
            if (take("}")) return JsonValue{out};
            if (!take(",")) return std::nullopt;
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace detail

// A new reader for each call, so parsing always starts at position 0.
[[nodiscard]] inline std::optional<JsonValue> parseJson(std::string_view text) {
    return detail::JsonReader(text).document();
}

}  // namespace kqm::test
