#pragma once
// A strict, small JSON reader for documents people hand to the programs (profiles): whole numbers only,
// no duplicate member names, well-formed UTF-8, limited nesting, length and number size. Anything else is
// refused with where it was (line and column, and the members and items leading to it) and why.
// Plain C++.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kqm::text {

class JsonValue {
public:
    enum class Kind : std::uint8_t { Null, Bool, Number, String, Array, Object };

    [[nodiscard]] Kind kind() const { return kind_; }
    [[nodiscard]] bool isNull() const { return kind_ == Kind::Null; }
    [[nodiscard]] bool boolean() const { return boolean_; }
    [[nodiscard]] std::int64_t number() const { return number_; }
    [[nodiscard]] const std::string& string() const { return string_; }
    [[nodiscard]] const std::vector<JsonValue>& items() const { return items_; }
    /// The members of an object, in the document's order.
    [[nodiscard]] const std::vector<std::pair<std::string, JsonValue>>& members() const { return members_; }
    /// The member named `name`, or nullptr.
    [[nodiscard]] const JsonValue* find(std::string_view name) const;

    friend bool operator==(const JsonValue&, const JsonValue&) = default;

private:
    friend class JsonParser;
    Kind kind_ = Kind::Null;
    bool boolean_ = false;
    std::int64_t number_ = 0;
    std::string string_;
    std::vector<JsonValue> items_;
    std::vector<std::pair<std::string, JsonValue>> members_;
};

/// The name of a value's kind for messages: "an object", "a string", ...
[[nodiscard]] std::string_view jsonKindText(JsonValue::Kind kind);

struct JsonLimits {
    std::size_t maxBytes = 1U << 20;  ///< the whole document
    std::size_t maxDepth = 16;        ///< arrays and objects inside each other
    int maxDigits = 15;               ///< a number's digits: every such number is exact in any JSON reader
};

struct [[nodiscard]] JsonParse {
    JsonValue value;
    std::string error;  ///< "line 3, column 7 (at /settings): duplicate member \"cpi.count\""; empty on success
    [[nodiscard]] bool ok() const { return error.empty(); }
};

/// Reads one JSON document (whitespace around it allowed, nothing after it).
[[nodiscard]] JsonParse parseJson(std::string_view text, const JsonLimits& limits = {});

/// A JSON Pointer step for a member name ("/" and "~" escaped as ~1 and ~0).
[[nodiscard]] std::string jsonPointerStep(std::string_view name);

}  // namespace kqm::text
