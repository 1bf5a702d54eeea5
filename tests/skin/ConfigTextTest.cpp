/*
 * Tests the INI-style reader and the integer parser. parseConfigText ignores lines before the
 * first section, lines starting with ';' and separator lines. It accepts CRLF, LF and lone CR line
 * ends, matches section and key names regardless of case, keeps the first value of a repeated key,
 * trims blanks around keys and values, and merges a section that is named twice.
 * parseDecimalInteger accepts only an optional sign followed by decimal digits within int range.
 */
#include <gtest/gtest.h>

#include "skin/AsciiText.h"
#include "skin/ConfigText.h"

using namespace kqm::skin;

namespace {
// Turns a missing key into a visible marker so that a lookup failure shows in the assertion
// message.
std::string valueOr(const IniDocument& doc, std::string_view section, std::string_view key) {
    const auto v = doc.value(section, key);
    return v ? std::string(*v) : std::string("<missing>");
}
}  // namespace

TEST(ConfigText, LinesSectionsCommentsAndSeparators) {
    const auto doc = parseConfigText(
        "Before=ignored\r\n"
        "////////////////////////\r\n"
        "; \xD6\xD0\xCE\xC4 comment in GBK\r\n"
        "   ;Commented=1\r\n"
        "[Org]\r\n"
        "**********************\r\n"
        "  Size_A =  12  \r\n"
        "size_a=99\r\n"
        "Web=https://example.com/x?a=b\r\n"
        "Path=D:\\macros\\\r\n"
        "Empty=\r\n"
        "just words\n"
        "Lf=1\n"
        "Cr=2\r"
        "[second]\r\n"
        "Size_A=5\r\n"
        "[ORG]\r\n"
        "Late=7\r\n"
        "NoNewline=3");
    ASSERT_EQ(doc.sections().size(), 2u);
    EXPECT_EQ(valueOr(doc, "org", "Before"), "<missing>");
    EXPECT_EQ(valueOr(doc, "org", "Commented"), "<missing>");
    EXPECT_EQ(valueOr(doc, "ORG", "SIZE_A"), "12");
    EXPECT_EQ(valueOr(doc, "org", "Web"), "https://example.com/x?a=b");
    EXPECT_EQ(valueOr(doc, "org", "Path"), "D:\\macros\\");
    EXPECT_EQ(valueOr(doc, "org", "Empty"), "");
    EXPECT_EQ(valueOr(doc, "org", "Lf"), "1");
    EXPECT_EQ(valueOr(doc, "org", "Cr"), "2");
    EXPECT_EQ(valueOr(doc, "second", "Size_A"), "5");
    EXPECT_EQ(valueOr(doc, "org", "Late"), "7");  // a section named again continues
    EXPECT_EQ(valueOr(doc, "org", "NoNewline"), "3");
    EXPECT_EQ(valueOr(doc, "third", "Size_A"), "<missing>");
}

TEST(ConfigText, GarbageNeverBreaksTheReader) {
    using namespace std::string_view_literals;
    std::string bytes;
    // Multiplying by 131, which is odd, makes each run of 256 steps hit every byte value, so all
    // values appear ahead of the valid section.
    for (int i = 0; i < 4096; ++i) bytes.push_back(static_cast<char>((i * 131 + 7) % 256));
    // Control bytes and NULs inside a value are kept; blanks (NUL among them) around it are trimmed.
    // The value is FF 00 01 "end" (octal escapes, which end after 3 digits).
    bytes += "\r\n[org]\r\nKey=\377\000\001end\r\n"sv;
    // Inserts a NUL just before the final CRLF, right after "end"; the reader must trim it as a
    // blank.
    bytes.insert(bytes.size() - 2, std::string(1, '\0'));
    const auto doc = parseConfigText(bytes);
    const auto key = doc.value("org", "Key");
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(*key, "\377\000\001end"sv);
    // Empty input gives no sections, so section returns a null result.
    EXPECT_FALSE(parseConfigText(std::string_view()).section("org"));
}

TEST(ConfigText, DecimalIntegers) {
    // Hex, stray letters, inner spaces, fractions and values beyond 2147483647 are refused
    // outright rather than partly read.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"0", 0},
        {"8480", 8480},
        {"-12", -12},
        {"+7", 7},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"1O", std::nullopt},
        {"$FF", std::nullopt},
        {"0x10", std::nullopt},
        {"1 2", std::nullopt},
        {"1.5", std::nullopt},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(parseDecimalInteger(text), value) << text;
}

TEST(ConfigText, BuiltInGeneralConfigurationIsThere) {
    const auto doc = builtInConfig("org");
    ASSERT_TRUE(doc.has_value());
    ASSERT_NE(doc->section("org"), nullptr);
    // A name with no built-in configuration gives no document.
    EXPECT_FALSE(builtInConfig("ORG9").has_value());
}
