#pragma once
// A small JSON writer for the tool's --json output: members one per line, indented by two spaces;
// arrays opened as inline stay on one line ([1, 2, 3]). Strings are escaped; bytes that are not UTF-8
// become U+FFFD, so the output always parses.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace kqm::text {

class JsonWriter {
public:
    explicit JsonWriter(std::ostream& out) : out_(out) {}
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;
    /// Ends the document with a newline once everything opened is closed.
    ~JsonWriter();

    enum class Layout : std::uint8_t { Lines, Inline };
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray(Layout layout = Layout::Lines);
    JsonWriter& endArray();

    /// The next member's name (inside an object only).
    JsonWriter& key(std::string_view name);

    JsonWriter& value(std::string_view text);
    JsonWriter& value(const char* text) { return value(std::string_view(text)); }
    JsonWriter& value(const std::string& text) { return value(std::string_view(text)); }
    JsonWriter& value(bool flag);
    JsonWriter& value(std::int64_t number);
    JsonWriter& value(int number) { return value(static_cast<std::int64_t>(number)); }
    JsonWriter& value(unsigned number) { return value(static_cast<std::int64_t>(number)); }
    JsonWriter& value(std::size_t number) { return value(static_cast<std::int64_t>(number)); }
    JsonWriter& null();
    template <typename T>
    JsonWriter& value(const std::optional<T>& maybe) {
        return maybe ? value(*maybe) : null();
    }

    /// key(name).value(v) in one call.
    template <typename T>
    JsonWriter& member(std::string_view name, const T& v) {
        key(name);
        return value(v);
    }

    /// A JSON string literal for `text`, quotes included.
    [[nodiscard]] static std::string quoted(std::string_view text);

private:
    struct Level {
        bool object;
        Layout layout;
        int items = 0;
    };
    void beforeValue();
    void newline(std::size_t depth);
    JsonWriter& open(char bracket, bool object, Layout layout);
    JsonWriter& close(char bracket);

    std::ostream& out_;
    std::vector<Level> levels_;
    bool afterKey_ = false;
    bool wroteSomething_ = false;
};

}  // namespace kqm::text
