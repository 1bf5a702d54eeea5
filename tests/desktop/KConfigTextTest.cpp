/*
 * Parses one KConfig file text into entries (group, key, locale, value, line, lock) and reads them
 * back with value(), groupLocked() and fileLocked(). The edits setValueAt() and add() are checked
 * through text(), which must return the parsed input byte for byte when nothing has changed. Edits
 * touch only the changed line, or append where KDE would look for the key. The line rules are held
 * to KConfig's: escapes, the $i/$e/$d flags, broken or trailing headers, and a header hidden
 * behind a BOM.
 */
#include "desktop/KConfigText.h"

#include <gtest/gtest.h>

using namespace kqm::desktop;

namespace {

// A sample holding a comment, blank lines, spaces around "=", a [de] entry and a multi-part group
// header. These are the shapes the round trip and the edits must keep.
constexpr const char* kGlobals =
    "[General]\n"
    "ColorScheme=BreezeDark\n"
    "\n"
    "[KDE]\n"
    "# the user's own comment\n"
    "SingleClick=false\n"
    "WheelScrollLines = 5\n"
    "WheelScrollLines[de]=9\n"
    "\n"
    "[Libinput][1133][49291][Logitech Mouse]\n"
    "PointerAcceleration=0.4\n";

// Returns the last matching entry, or nullptr when there is none. A localised entry shares its key
// with the plain one, so here the later [de] line is returned.
const KConfigText::Entry* entryOf(const KConfigText& config, std::string_view group, std::string_view key) {
    const KConfigText::Entry* found = nullptr;
    for (const auto& e : config.entries()) {
        if (e.group == group && e.key == key) found = &e;
    }
    return found;
}

}  // namespace

TEST(KConfigTextTest, ReadsEntriesOfTheirOwnGroup) {
    const auto config = KConfigText::parse(kGlobals);
    EXPECT_EQ(config.value("KDE", "WheelScrollLines"), "5");
    EXPECT_EQ(config.value("KDE", "SingleClick"), "false");
    EXPECT_EQ(config.value("General", "WheelScrollLines"), std::nullopt);
    EXPECT_EQ(config.value("KDE", "DoubleClickInterval"), std::nullopt);
    // A header like [a][b][c] becomes one group name whose parts are joined by \x1d. The literal
    // is split so that the digits after each \x1d are not read into the hex escape.
    EXPECT_EQ(config.value("Libinput\x1d"
                           "1133\x1d"
                           "49291\x1dLogitech Mouse",
                           "PointerAcceleration"),
              "0.4");
    // value() returned 5 above, so it takes the plain entry, while entryOf still finds the later
    // [de] line.
    const auto* localised = entryOf(config, "KDE", "WheelScrollLines");
    ASSERT_NE(localised, nullptr);
    EXPECT_EQ(localised->locale, "de");
    EXPECT_EQ(localised->value, "9");
    EXPECT_EQ(config.text(), kGlobals) << "an unchanged text is written back as it was";
}

// Lines as KConfig takes them: what each line of a file is, one file per row.
TEST(KConfigTextTest, LinesAreTakenAsKdeTakesThem) {
    // Some rows need a trace. Spaces and tabs around the key and the value are cut, \s keeps a
    // space, and the CR is dropped. \x41 gives A, \q gives a backslash, and \; keeps its
    // backslash. The $e flag is no lock, and a later K[$d] removes K. After the broken header
    // "[Other", the group stays KDE, so K=4 replaces 3. Escapes in a header resolve, so [K\x44E]
    // is KDE.
    const struct {
        const char* text;
        const char* group;
        const char* key;
        std::optional<std::string> value;
        bool locked;
    } cases[] = {
        {"[KDE]\n  WheelScrollLines\t=\t\\s7 \r\n", "KDE", "WheelScrollLines", " 7", false},
        {"[KDE]\nK=\\x41\\t\\\\\\q\\;\n", "KDE", "K", "A\t\\\\\\;", false},
        {"[KDE]\nK[$i]=3\n", "KDE", "K", "3", true},
        {"[KDE][$i]\nK=3\n", "KDE", "K", "3", true},
        {"[$i]\n[KDE]\nK=3\n", "KDE", "K", "3", true},
        {"[KDE]\nK[$e]=3\n", "KDE", "K", "3", false},
        {"[KDE]\nK=3\nK[$d]\n", "KDE", "K", std::nullopt, false},
        {"[KDE]\nK=3\n[Other\nK=4\n", "KDE", "K", "4", false},  // a broken header keeps the group
        {"[KDE] trailing\nK=3\n", "KDE", "K", "3", false},
        {"[K\\x44E]\nK=3\n", "KDE", "K", "3", false},
        {"[KDE]\nK=3\nK\n", "KDE", "K", "3", false},            // no "=": skipped
        {"[KDE]\nK=3\nK[de][fr]=4\n", "KDE", "K", "3", false},  // two languages: skipped
        {"\xEF\xBB\xBF[KDE]\nK=3\n", kDefaultGroup.data(), "K", "3", false},
        {"K=1\n[KDE]\nK=3\n", kDefaultGroup.data(), "K", "1", false},
    };
    // A lock can come from the entry, its group or the whole file, hence the three-way "or". The
    // text must come back unchanged even when lines were skipped.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto config = KConfigText::parse(c.text);
        EXPECT_EQ(config.value(c.group, c.key), c.value);
        const auto* entry = entryOf(config, c.group, c.key);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->locked || config.groupLocked(c.group) || config.fileLocked(), c.locked);
        EXPECT_EQ(config.text(), c.text);
    }
    // The same BOM text leaves the [KDE] group empty.
    EXPECT_FALSE(KConfigText::parse("\xEF\xBB\xBF[KDE]\nK=3\n").value("KDE", "K")) << "KDE misses a header after a BOM";
}

TEST(KConfigTextTest, ChangesKeepEveryOtherByte) {
    const struct {
        const char* what;
        const char* before;
        const char* after;
    } cases[] = {
        {"replaced in place, keeping the key's spelling", kGlobals,
         "[General]\nColorScheme=BreezeDark\n\n[KDE]\n# the user's own comment\nSingleClick=false\n"
         "WheelScrollLines =3\nWheelScrollLines[de]=9\n\n[Libinput][1133][49291][Logitech Mouse]\n"
         "PointerAcceleration=0.4\n"},
        {"CRLF lines keep CRLF", "[KDE]\r\nA=\\s1\r\nWheelScrollLines=5\r\n",
         "[KDE]\r\nA=\\s1\r\nWheelScrollLines=3\r\n"},
        {"no line break at the end stays so", "[KDE]\nWheelScrollLines=5", "[KDE]\nWheelScrollLines=3"},
    };
    for (const auto& c : cases) {
        auto config = KConfigText::parse(c.before);
        const auto* entry = entryOf(config, "KDE", "WheelScrollLines");
        ASSERT_NE(entry, nullptr) << c.what;
        // entryOf may return the [de] line, so this picks the line of the plain entry.
        std::size_t line = entry->line;
        for (const auto& e : config.entries())
            if (e.key == "WheelScrollLines" && !e.locale) line = e.line;
        // Only the value part of that line is replaced. "WheelScrollLines = 5" becomes
        // "WheelScrollLines =3": everything up to and including "=" stays, the space after it
        // goes. The line's own break, CRLF or none, is kept.
        config.setValueAt(line, "3");
        EXPECT_EQ(config.text(), c.after) << c.what;
    }

    const struct {
        const char* what;
        const char* before;
        const char* group;
        const char* after;
    } added[] = {
        {"at the end of its group", "[KDE]\nA=1\n\n[Other]\nB=2\n", "KDE",
         "[KDE]\nA=1\nDoubleClickInterval=340\n\n[Other]\nB=2\n"},
        {"new group at the end", "[Other]\nB=2\n", "KDE", "[Other]\nB=2\n\n[KDE]\nDoubleClickInterval=340\n"},
        {"CRLF file", "[KDE]\r\nA=1\r\n", "KDE", "[KDE]\r\nA=1\r\nDoubleClickInterval=340\r\n"},
        {"CRLF file, new group", "[Other]\r\nB=2\r\n", "KDE",
         "[Other]\r\nB=2\r\n\r\n[KDE]\r\nDoubleClickInterval=340\r\n"},
        {"last line without a break", "[KDE]\nA=1", "KDE", "[KDE]\nA=1\nDoubleClickInterval=340"},
        {"last line ending in a carriage return", "[KDE]\nA=1\r", "KDE", "[KDE]\nA=1\r\nDoubleClickInterval=340"},
        {"empty file", "", "KDE", "[KDE]\nDoubleClickInterval=340\n"},
        {"after a BOM header KDE does not see", "\xEF\xBB\xBF[KDE]\nA=1\n", "KDE",
         "\xEF\xBB\xBF[KDE]\nA=1\n\n[KDE]\nDoubleClickInterval=340\n"},
    };
    for (const auto& c : added) {
        auto config = KConfigText::parse(c.before);
        // The entry goes after the group's last line and before the blank line. A missing group is
        // appended after a blank line, except in an empty file. The file's line break is used. A
        // last line with no break gets one only before the new entry, and a lone CR is completed
        // to CRLF. With the BOM, the [KDE] header is unseen, so a second [KDE] group is appended,
        // and value() finds 340 there.
        config.add(c.group, "DoubleClickInterval", "340");
        EXPECT_EQ(config.text(), c.after) << c.what;
        EXPECT_EQ(config.value(c.group, "DoubleClickInterval"), "340") << c.what;
    }
}
