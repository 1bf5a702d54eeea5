// The strict JSON reader: what people write is read exactly; hostile documents are refused with the place
// and the reason.

#include <gtest/gtest.h>

#include <string>

#include "text/JsonReader.h"

using namespace kqm::text;

TEST(JsonReader, ReadsADocumentExactly) {
    const auto parsed = parseJson(
        " {\"a\": [1, -20, true, false, null], \"s\": \"\\\"\\\\\\/\\b\\f\\n\\r\\t\\u00e9\\ud83d\\ude00\", \"o\": {}} "
        "\n");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const auto& root = parsed.value;
    ASSERT_EQ(root.kind(), JsonValue::Kind::Object);
    ASSERT_EQ(root.members().size(), 3u);
    const auto& a = root.find("a")->items();
    ASSERT_EQ(a.size(), 5u);
    EXPECT_EQ(a[0].number(), 1);
    EXPECT_EQ(a[1].number(), -20);
    EXPECT_TRUE(a[2].boolean());
    EXPECT_FALSE(a[3].boolean());
    EXPECT_TRUE(a[4].isNull());
    EXPECT_EQ(root.find("s")->string(), "\"\\/\b\f\n\r\t\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ(root.find("o")->kind(), JsonValue::Kind::Object);
    // An absent name gives nullptr rather than an error.
    EXPECT_EQ(root.find("missing"), nullptr);
    // Fifteen digits are accepted; the sixteen-digit case below is refused.
    EXPECT_EQ(parseJson("999999999999999").value.number(), 999999999999999);
}

TEST(JsonReader, RefusesHostileDocumentsWithPlaceAndReason) {
    struct Case {
        std::string text;
        std::string error;
    };
    // Seventeen nested arrays: the error's path shows sixteen /0 steps, where the seventeenth
    // opening breaks the limit of 16.
    const std::string deep = std::string(17, '[') + std::string(17, ']');
    // Columns count from 1 at the offending character: column 10 is the quote opening the second
    // "a". The bracketed path names where the fault lies, so /x/b/1 is the object inside the
    // array.
    const Case cases[] = {
        {"", "line 1, column 1 (at the top): the document ends where a value should be"},
        {R"({"a": 1, "a": 2})", "line 1, column 10 (at the top): the member \"a\" is given twice"},
        {R"({"x": {"b": [1, {"b": 1, "b": 1}]}})", "(at /x/b/1): the member \"b\" is given twice"},
        {deep, "(at /0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0): nested deeper than 16 arrays and objects"},
        {"{\"n\": 1234567890123456}", "line 1, column 7 (at /n): the number is too large (more than 15 digits)"},
        {"[1e999]", "only whole numbers are used here"},
        {"[1.5]", "only whole numbers are used here"},
        {"[-]", "not a JSON value"},
        {"[01]", "a number must not start with 0"},
        {"[\"\xFF\"]", "(at /0): the bytes are not UTF-8"},
        {"[\"\xC0\xAF\"]", "the bytes are not UTF-8"},      // an overlong '/'
        {"[\"\xED\xA0\x80\"]", "the bytes are not UTF-8"},  // a surrogate in UTF-8
        {R"(["\ud800"])", "a high surrogate without its low surrogate"},
        {R"(["\udc00"])", "a lone low surrogate"},
        {R"(["\x41"])", "unknown escape in a string"},
        {"[\"a\nb\"]", "line 1, column 4 (at /0): a control character must be written as an escape"},
        {"[\"open", "the string is not closed"},
        {"{\"a\" 1}", "':' is expected after a member name"},
        {"{a: 1}", "a member name (a string) is expected"},
        {"[1 2]", "',' or ']' is expected"},
        {"{\"a\": 1,}", "a member name (a string) is expected"},
        {"{} {}", "text after the end of the document"},
        {"\n\n  nul", "line 3, column 3 (at the top): not a JSON value"},
    };
    for (const auto& c : cases) {
        const auto parsed = parseJson(c.text);
        EXPECT_FALSE(parsed.ok()) << c.text;
        // Each expected text need only appear within the error, so a case can check just the
        // reason or just the place.
        EXPECT_NE(parsed.error.find(c.error), std::string::npos) << c.text << "\n  said: " << parsed.error;
    }
    // The 21-byte text (20 spaces and a digit) breaks the size limit, and that error carries no
    // place.
    const auto big = parseJson(std::string(20, ' ') + "1", JsonLimits{16, 16, 15});
    EXPECT_EQ(big.error, "the document is larger than 16 bytes");
}

// '~' becomes "~0" and '/' becomes "~1", as JSON Pointer escapes them, while dots pass through.
TEST(JsonReader, PointerStepsEscapeSlashAndTilde) {
    EXPECT_EQ(jsonPointerStep("button.game.4"), "/button.game.4");
    EXPECT_EQ(jsonPointerStep("a/b~c"), "/a~1b~0c");
}
