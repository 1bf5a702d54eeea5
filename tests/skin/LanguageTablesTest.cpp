/*
 * Tests LanguageTables on the built-in tables and on small tables made with utf16Bytes. It covers
 * the encoding and line ends of the resources, the keys each language holds, texts looked up by
 * language and key, the reverse search findTextKey, and TextLookup objects that outlive their
 * tables. Languages are numbered from 1; numbers such as 0, 4 or 7 give empty texts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string_view>

#include "Utf16Fixture.h"
#include "skin/AsciiText.h"
#include "skin/LanguageTables.h"
#include "skin/SkinResources.h"

using namespace kqm::skin;
using kqm::skin::test::utf16Bytes;

namespace {
// Parses the built-in tables on the first call only; the function-local static is shared by every
// test below.
const LanguageTables& builtIn() {
    static const LanguageTables tables = LanguageTables::builtIn();
    return tables;
}

// Lists one language's keys in table order, lower-cased so that languages can be compared
// regardless of letter case.
std::vector<std::string> foldedKeys(int language) {
    std::vector<std::string> keys;
    for (const auto& e : builtIn().entries(language)) keys.push_back(toLowerAscii(e.key));
    return keys;
}

/// The editor's own messages, named by what they are about.
constexpr std::array<std::string_view, 4> kOwnMessagePrefixes{"Macro", "KeyTest", "Area", "Script"};
}  // namespace

TEST(BuiltInLanguageTables, SoundUtf16WithCrLfAndTheSameKeys) {
    for (int language = 1; language <= kLanguageCount; ++language) {
        SCOPED_TRACE(language);
        const auto bytes = skinResource("lang" + std::to_string(language));  // names fold their case
        ASSERT_GE(bytes.size(), 4u);
        EXPECT_EQ(bytes[0], 0xFF);
        EXPECT_EQ(bytes[1], 0xFE);
        EXPECT_EQ(builtIn().loadError(language), LangTableError::None);
        // Walks the UTF-16 code units that follow the mark. A unit 0A 00 is a line feed, and the
        // unit before it must be 0D 00.
        for (std::size_t i = 2; i + 3 < bytes.size(); i += 2) {  // every LF is preceded by CR
            if (bytes[i + 2] == 0x0A && bytes[i + 3] == 0x00) {
                ASSERT_TRUE(bytes[i] == 0x0D && bytes[i + 1] == 0x00) << "bare LF at " << i + 2;
            }
        }
        const auto keys = foldedKeys(language);
        // 146 texts of the window, 8 messages of the macro page's own ("Macro...") and 6 of the engineer
        // page's factory tools (key test, raw area files, fire macro scripts).
        EXPECT_EQ(keys.size(), 160u);
        // Keys are compared lower-cased, so two keys that differ only in case also count as a
        // duplicate.
        EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size()) << "a key appears twice";
        // Every language must have the same keys, in the same order, as language 1.
        EXPECT_EQ(keys, foldedKeys(1));
        for (const auto& e : builtIn().entries(language)) {
            // A text key is Str followed by exactly three digits, such as Str210. The only other
            // keys allowed are those with the message prefixes, FontName and Title.
            const bool textKey =
                e.key.size() == 6 && e.key.starts_with("Str") &&
                std::all_of(e.key.begin() + 3, e.key.end(), [](char c) { return c >= '0' && c <= '9'; });
            const bool ownMessage = std::any_of(kOwnMessagePrefixes.begin(), kOwnMessagePrefixes.end(),
                                                [&](std::string_view prefix) { return e.key.starts_with(prefix); });
            EXPECT_TRUE(textKey || ownMessage || e.key == "FontName" || e.key == "Title") << e.key;
            // Str101 is the one value allowed to be empty, and only in language 1.
            if (!(language == 1 && e.key == "Str101")) {
                EXPECT_FALSE(e.value.empty()) << e.key;
            }
        }
    }
}

TEST(BuiltInLanguageTables, FontTitleAndFixedTexts) {
    struct Row {
        int language;
        const char* key;
        const char* text;
    };
    // Each row is a language, a key and the exact text expected. The rows cover the font and title
    // of each language, texts that must stay fixed, and lookups that must come back empty.
    const Row rows[] = {
        {1, "FontName", "Microsoft YaHei"},
        {2, "FontName", "Microsoft JhengHei"},
        {3, "FontName", "Arial Narrow"},
        {1, "Title", "Velmora游戏鼠标驱动"},
        {2, "Title", "Velmora遊戲滑鼠驅動"},
        {3, "Title", "Velmora Gaming Mouse"},
        {1, "Str101", ""},
        {3, "Str101", "Please check your device is attached to USB port"},
        {1, "Str211", "右键"},
        {1, "Str223", "Fn+特殊功能键"},
        {1, "Str241", "计算器"},
        {1, "Str600", "AKM枪键"},
        {1, "Str605", "5.56mm倍镜枪键"},
        {1, "Str606", "7.62mm倍镜枪键"},
        {2, "Str605", "TOMPSON槍鍵"},
        {2, "Str606", "UZI槍鍵"},
        {3, "Str605", "TOMPSON Fire"},
        {3, "Str000", "Confirm"},
        {3, "Str003", "Exit"},
        {3, "Str012", "Language2"},
        {3, "Str102", "KQM2710Data.bin file type error"},
        {3, "Str200", "*"},
        {3, "Str310", "6400"},
        {3, "Str433", "Delect Macro"},
        {3, "Str430", "OK for clear macro?"},
        {3, "Str700", "Press 'Middle Key' 3s Switch Office/Gaming Mode"},
        {3, "Str702", "Press Gun Key Switch Office/Gaming Mode"},
        {3, "str210", "Left Key"},  // keys are asked for in any letter case
        {3, "Str999", ""},          // missing key: empty, never another language's text
        {0, "Str210", ""},
        {4, "Str210", ""},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(builtIn().langText(row.language, row.key), row.text) << row.language << " " << row.key;
    }
    EXPECT_EQ(builtIn().fontName(2), "Microsoft JhengHei");
    EXPECT_EQ(builtIn().title(3), "Velmora Gaming Mouse");
}

TEST(BuiltInLanguageTables, RowsThatReadAlike) {
    // In languages 1 and 2, Str262 and Str263 read the same as Str213 and Str214, but in language
    // 3 they differ. A reverse search of such a text can therefore return only one key of each
    // pair.
    for (int language = 1; language <= 2; ++language) {
        EXPECT_EQ(builtIn().langText(language, "Str262"), builtIn().langText(language, "Str213")) << language;
        EXPECT_EQ(builtIn().langText(language, "Str263"), builtIn().langText(language, "Str214")) << language;
    }
    EXPECT_EQ(builtIn().langText(1, "Str262"), "后退");
    EXPECT_EQ(builtIn().langText(1, "Str263"), "前进");
    EXPECT_NE(builtIn().langText(3, "Str262"), builtIn().langText(3, "Str213"));
    // Str251 and Str264 match in every language.
    for (int language = 1; language <= kLanguageCount; ++language) {
        EXPECT_EQ(builtIn().langText(language, "Str251"), builtIn().langText(language, "Str264")) << language;
    }
    EXPECT_EQ(builtIn().langText(1, "Str251"), "停止");
    EXPECT_EQ(builtIn().langText(3, "Str251"), "Stop");
}

TEST(BuiltInLanguageTables, FindTextKeyTakesTheLastMatch) {
    // When several keys carry a text, the search returns the last one it finds. For example, "OK"
    // is the text of Str420, Str421 and Str511, and Str511 wins. A text from any language is
    // found.
    const std::pair<const char*, const char*> cases[] = {
        {"Right Key", "Str211"}, {"右键", "Str211"},
        {"右鍵", "Str211"},      {"后退", "Str262"},  // mouse Back in language 1 is found as WWW Back
        {"Back", "Str213"},      {"Stop", "Str401"},  // Str251, Str264 and Str401 all read "Stop"
        {"OK", "Str511"},                             // Str420, Str421, Str511
        {"500", "Str300"},       {"Exit", ""},        // Str003: "Str3" is never a key
        {"Microsoft YaHei", ""}, {"right key", ""},   // texts must match exactly
        {"Ctrl+A", ""},          {"", ""},            // an empty caption stays empty (language 1's Str101 is empty)
    };
    for (const auto& [text, key] : cases) EXPECT_EQ(builtIn().findTextKey(text), key) << text;

    // A caption re-translated at a language switch.
    EXPECT_EQ(builtIn().langText(1, builtIn().findTextKey("Right Key")), "右键");
    // Because the search ends on Str262 rather than Str213, a mouse Back caption from language 1
    // is re-translated into the WWW Back text of language 3.
    EXPECT_EQ(builtIn().langText(3, builtIn().findTextKey("后退")), "WWW Back");
}

TEST(LanguageTables, SearchOrderAndKeyCaseOnSmallTables) {
    // Table 1 uses an upper-case section header and a lower-case key, so both must be matched
    // regardless of letter case.
    const auto one = utf16Bytes(u"[LANG1]\r\n\"str210=Same\"\r\n\"Str150=Only1\"\r\n\"Str5=Short\"\r\n");
    const auto two = utf16Bytes(u"[lang2]\r\n\"Str211=Same\"\r\n\"Str100=Only1\"\r\n");
    const auto three = utf16Bytes(u"[lang3]\r\n\"Str120=Same\"\r\n\"Str0700=Padded\"\r\n\"Str700=Last\"\r\n");
    // fromBytes takes the tables in language order. As these cases show, the search runs through
    // table 1, then 2, then 3 and keeps the last match. It finds keys written as Str and a number
    // without leading zeros (Str5, Str700) but not Str0700.
    const auto tables = LanguageTables::fromBytes({one, two, three});
    EXPECT_EQ(tables.langText(1, "Str210"), "Same");
    EXPECT_EQ(tables.findTextKey("Same"), "Str120");   // table 3 comes last
    EXPECT_EQ(tables.findTextKey("Only1"), "Str100");  // table 2 after table 1's Str150
    EXPECT_EQ(tables.findTextKey("Short"), "Str5");    // a key the search can form
    EXPECT_EQ(tables.findTextKey("Padded"), "");       // "Str0700" is not a candidate
    EXPECT_EQ(tables.findTextKey("Last"), "Str700");

    const auto noSection = utf16Bytes(u"[lang9]\r\n\"Str210=X\"\r\n");
    // Table 1 holds only a [lang9] section and table 2 is empty. The first loads without error but
    // yields no entries, the second reports a missing byte-order mark, and neither answers a
    // lookup.
    const auto broken = LanguageTables::fromBytes({noSection, std::span<const std::uint8_t>{}, three});
    EXPECT_EQ(broken.loadError(1), LangTableError::None);
    EXPECT_EQ(broken.loadError(2), LangTableError::NoByteOrderMark);
    EXPECT_EQ(broken.langText(1, "Str210"), "");
    EXPECT_EQ(broken.langText(2, "Str210"), "");
    EXPECT_TRUE(broken.entries(1).empty());
    // X exists only under a section with another name, so the search misses it.
    EXPECT_EQ(broken.findTextKey("X"), "");
}

TEST(LanguageTables, TextLookupOutlivesTheTables) {
    TextLookup lookup;
    {
        const auto tables = LanguageTables::builtIn();
        // The tables are destroyed at the closing brace; the checks below require the lookup to
        // keep returning their texts afterwards.
        lookup = tables.textLookup(1);
    }
    EXPECT_EQ(lookup("Str222"), "瞄准键");
    EXPECT_EQ(lookup("Str999"), "");
    EXPECT_EQ(LanguageTables::builtIn().textLookup(3)("Str241"), "Calculator");
    // A language number beyond the tables gives a lookup that returns empty text, the same as for
    // an unknown key.
    EXPECT_EQ(LanguageTables::builtIn().textLookup(7)("Str241"), "");
}
