/*
 * Tests parseLangTable on UTF-16 language tables built with utf16Bytes: how items are split,
 * unquoted, trimmed and keyed, what each malformed input yields, and that every prefix of a real
 * table parses without harm. Results are read back through the IniDocument it returns. There,
 * section and key lookups ignore letter case, and a repeated key returns its first value.
 */
#include <gtest/gtest.h>

#include "Utf16Fixture.h"
#include "skin/LangTable.h"
#include "skin/LanguageTables.h"
#include "skin/SkinResources.h"

using namespace kqm::skin;
using kqm::skin::test::utf16Bytes;
using namespace std::literals;

namespace {
// Gives the value as a string, or a marker when the section or key is absent, so an absent value
// can be told apart from an empty one such as Str012.
std::string valueOr(const IniDocument& doc, std::string_view section, std::string_view key,
                    std::string_view missing = "<missing>") {
    const auto v = doc.value(section, key);
    return v ? std::string(*v) : std::string(missing);
}
}  // namespace

TEST(LangTable, ItemsAndEntries) {
    // Items may be quoted, and a doubled quote inside stands for one quote. Several items may
    // share a line, separated by a tab or a blank. A ; at the start of an item comments it out,
    // blanks around key and value are trimmed, and text before the first section header is
    // dropped.
    const auto load =
        parseLangTable(utf16Bytes(u"\"Str000=ignored before any section\"\r\n"
                                  u"[lang3]\r\n"
                                  u"\"Str004=Office Mode\"\r\n"
                                  u"\r\n\r\n"
                                  u"\"  Str005  =  Game Mode  \"\r\n"
                                  u"\"Str006=Say \"\"Hi\"\"\"\r\n"
                                  u"\";Str007=commented out\"\r\n"
                                  u"Str008=NoQuotes\tStr009=Second\r\n"
                                  u"\"Str010=a=b\"\r\n"
                                  u"\"no equals sign\"\r\n"
                                  u"\"str011=lower-case key\"\r\n"
                                  u"\"Str012=\"\r\n"
                                  u"\"Str004=duplicate\"\r\n"
                                  u"\"Str013=左键\" \"Str014=𝄞\"\r\n"));
    ASSERT_TRUE(load.ok()) << langTableErrorName(load.error);
    const auto& doc = load.table;
    ASSERT_EQ(doc.sections().size(), 1u);
    EXPECT_EQ(valueOr(doc, "lang3", "Str000"), "<missing>");
    EXPECT_EQ(valueOr(doc, "LANG3", "str004"), "Office Mode");  // first entry of a key counts
    EXPECT_EQ(valueOr(doc, "lang3", "Str005"), "Game Mode");
    EXPECT_EQ(valueOr(doc, "lang3", "Str006"), "Say \"Hi\"");
    EXPECT_EQ(valueOr(doc, "lang3", "Str007"), "<missing>");
    EXPECT_EQ(valueOr(doc, "lang3", "Str008"), "NoQuotes");
    EXPECT_EQ(valueOr(doc, "lang3", "Str009"), "Second");
    EXPECT_EQ(valueOr(doc, "lang3", "Str010"), "a=b");
    EXPECT_EQ(valueOr(doc, "lang3", "Str011"), "lower-case key");
    EXPECT_EQ(valueOr(doc, "lang3", "Str012"), "");
    EXPECT_EQ(valueOr(doc, "lang3", "Str013"), "左键");
    EXPECT_EQ(valueOr(doc, "lang3", "Str014"), "\xF0\x9D\x84\x9E");  // a surrogate pair
    // The duplicate Str004 is stored as its own entry. The eleven are therefore Str004 to Str014
    // minus the commented Str007, plus that duplicate; the item without = and the one before the
    // header are not stored.
    EXPECT_EQ(doc.section("lang3")->entries.size(), 11u);
}

TEST(LangTable, UnquotedItemsSplitAtBlanks) {
    // Without quotes a text with a blank falls apart: the second word is an item without "=".
    const auto load = parseLangTable(utf16Bytes(u"[lang3]\r\nStr004=Office Mode\r\n"));
    ASSERT_TRUE(load.ok());
    EXPECT_EQ(valueOr(load.table, "lang3", "Str004"), "Office");
    EXPECT_EQ(load.table.section("lang3")->entries.size(), 1u);
}

TEST(LangTable, MalformedInputEndsInADefinedResult) {
    // Each case gives raw bytes, the error the parse must report, and the Str004 value afterwards,
    // which shows what a failed parse still keeps.
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        LangTableError error;
        std::string str004;  // value of Str004 afterwards
    };
    // One extra byte makes the count odd. The entries read before it survive, so Str004 keeps its
    // value.
    auto odd = utf16Bytes(u"[lang3]\r\n\"Str004=Office\"\r\n\"Str005=Ga");
    odd.push_back(0x6D);
    // The tail is encoded without a mark (false, as the "no mark" case shows), so it can be
    // appended in the middle of the stream after the lone surrogate.
    auto surrogate = utf16Bytes(u"[lang3]\r\n\"Str004=A");
    const auto tail = utf16Bytes(u"B\"", false);
    surrogate.insert(surrogate.end(), {0x00, 0xD8});  // lone high surrogate
    surrogate.insert(surrogate.end(), tail.begin(), tail.end());
    // Without the FF FE mark nothing is read, even when the rest is valid, while a mark alone is a
    // valid empty table. An unterminated quote keeps the text read so far. A NUL after the header
    // still ends the header, and a NUL inside quotes stays part of the value.
    const std::vector<Case> cases = {
        {"empty", {}, LangTableError::NoByteOrderMark, "<missing>"},
        {"one byte", {0xFF}, LangTableError::NoByteOrderMark, "<missing>"},
        {"big-endian mark", {0xFE, 0xFF, 0x00, 0x5B}, LangTableError::NoByteOrderMark, "<missing>"},
        {"no mark", utf16Bytes(u"[lang3]\r\n\"Str004=Office\"", false), LangTableError::NoByteOrderMark, "<missing>"},
        {"mark only", {0xFF, 0xFE}, LangTableError::None, "<missing>"},
        {"odd byte count", odd, LangTableError::OddByteCount, "Office"},
        {"unpaired surrogate", surrogate, LangTableError::UnpairedSurrogate,
         "A\xEF\xBF\xBD"
         "B"},
        {"unterminated quote", utf16Bytes(u"[lang3]\r\n\"Str004=Office Mo"), LangTableError::UnterminatedQuote,
         "Office Mo"},
        {"lone quote", utf16Bytes(u"[lang3]\r\n\""), LangTableError::UnterminatedQuote, "<missing>"},
        {"nul characters", utf16Bytes(u"[lang3]\0\"Str004=x\0y\""sv), LangTableError::None, std::string("x\0y", 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto load = parseLangTable(c.bytes);
        EXPECT_EQ(load.error, c.error) << langTableErrorName(load.error);
        EXPECT_EQ(valueOr(load.table, "lang3", "Str004"), c.str004);
    }
}

TEST(LangTable, EveryCutOfARealTableIsReadWithoutHarm) {
    // A table cut off anywhere: never a crash, and every entry it yields is a prefix-exact entry of the
    // whole table, or the one cut-off entry at the end, which is reported.
    const auto full = skinResource("LANG3");
    // The whole table is parsed once as the reference. Then every prefix, from zero bytes up to
    // the full length, is parsed and compared with it.
    const auto whole = parseLangTable(full);
    ASSERT_TRUE(whole.ok());
    for (std::size_t size = 0; size <= full.size(); ++size) {
        const auto load = parseLangTable(full.first(size));
        const auto* section = load.table.section("lang3");
        // A prefix that ends before the [lang3] header has no section and nothing to check.
        if (section == nullptr) continue;
        for (std::size_t i = 0; i < section->entries.size(); ++i) {
            const auto& e = section->entries[i];
            const auto expected = whole.table.value("lang3", e.key);
            const bool last = i + 1 == section->entries.size();
            // The last entry may be cut in the middle of its value, so it is compared only when
            // the prefix parsed without error. Every earlier entry must equal the reference value
            // for its key.
            if (!last || load.ok()) {
                ASSERT_TRUE(expected && *expected == e.value) << "size " << size << " key " << e.key;
            }
        }
        // An odd length beyond the two-byte mark leaves half a character at the end, and that must
        // surface as an error.
        if (size % 2 != 0 && size > 2) {
            ASSERT_NE(load.error, LangTableError::None) << size;
        }
    }
}
