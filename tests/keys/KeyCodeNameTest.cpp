/*
 * Checks keyCodeName, which turns a KeyCode into a button's text. It works from a KeyCodeNaming
 * made of a text lookup, macro slot names, a script-file flag and ten script codes. The fixture
 * rebuilds that naming from its own fields on every call, so a test body can change them before
 * naming. Codes are written as six hex digits and parsed first.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "EnglishTexts.h"
#include "keys/FunctionEntries.h"
#include "keys/KeyCodeName.h"

using namespace kqm::keys;
using kqm::keys::test::englishTexts;
using kqm::keys::test::lookupIn;

namespace {

// Uses EXPECT, not ASSERT, so a bad literal is reported and the test goes on with the code
// returned. On a failed parse that code is KeyCode{}.
KeyCode code(std::string_view text) {
    const auto parsed = KeyCode::fromText(text);
    EXPECT_TRUE(parsed.ok()) << text;
    return parsed.code;
}

class KeyCodeNameTest : public testing::Test {
protected:
    [[nodiscard]] std::string nameOf(std::string_view text) const { return keyCodeName(code(text), naming()); }

    [[nodiscard]] KeyCodeNaming naming() const {
        return {lookupIn(englishTexts()), macroNames, scriptFileFound, scriptCodes};
    }

    // Slot 1 maps to index 0, so 060121 reads Reload. The empty second entry shows that a slot
    // with no text gives an empty name.
    std::array<std::string, 4> macroNames{"Reload", "", "Jump Shot", "Dash"};
    bool scriptFileFound = false;
    std::array<KeyCode, 10> scriptCodes{};
};

}  // namespace

TEST_F(KeyCodeNameTest, FixedEntriesFireGunsAimAndKeyboardCodes) {
    // Keyboard codes carry a modifier bitmask in the middle byte and a usage in the last. For
    // 020F04, the bits 01, 02, 04 and 08 give Ctrl, Shift, Alt and Win in that order, and usage 04
    // gives A. A usage with no name leaves a trailing plus sign.
    const std::pair<std::string_view, std::string_view> cases[] = {
        // fixed entries by their language key
        {"010100", "Left Key"},
        {"010200", "Right Key"},
        {"010400", "Middle Key"},
        {"010800", "Back"},
        {"011000", "Forward"},
        {"0600F0", "Fire Key"},
        {"090000", "LED Switch"},
        {"0D0000", "Gun Key Fn"},
        {"000000", "Key Off"},
        {"0F0000", "KB Switch Key"},
        {"100000", "LED Switch Key"},
        {"050000", "CPI Loop"},
        {"070000", "CPI +"},
        {"080000", "CPI -"},
        {"030194", "My Computer"},
        {"030192", "Calculator"},
        {"03018A", "E-Mail"},
        {"0300CD", "Play/Pause"},
        {"0300B7", "Stop"},
        {"0300B6", "Previous Track"},
        {"0300B5", "Next Track"},
        {"0300E9", "Volume +"},
        {"0300EA", "Volume -"},
        {"0300E2", "Mute"},
        {"030223", "Home"},
        {"030221", "Search"},
        {"030224", "WWW Back"},
        {"030225", "WWW Forward"},
        {"030226", "Stop"},
        {"030227", "Refresh"},
        {"03022A", "Favorites"},
        // Win+D is the desktop entry, not a keyboard name
        {"020807", "Desktop"},
        // the AIM key whatever its level
        {"0A0000", "AIM Key"},
        {"0A0300", "AIM Key"},
        {"0AFF00", "AIM Key"},
        {"0A0312", "AIM Key"},
        // keyboard codes: modifiers in order, then the key's usage name
        {"020104", "Ctrl+A"},
        {"020300", "Ctrl+Shift+"},
        {"020F04", "Ctrl+Shift+Alt+Win+A"},
        {"020800", "Win+"},
        {"020000", ""},
        {"02003E", "F5"},
        {"0204E3", "Alt+Win"},
        {"0200C5", "Volume_Up"},
        {"020232", "Shift+"},  // usage without a name
        {"02F004", "A"},       // bits above Win name nothing
        {"020807", "Desktop"},
        // gun fire macros without a script file
        {"0C0101", "AKM Fire"},
        {"0C0505", "SCAR-L Fire"},
        {"0C0606", "TOMPSON Fire"},
        {"0C0607", "TOMPSON Fire"},
        {"0C0808", "UZI Fire"},
        {"0C080A", "UZI Fire"},
        {"0C0102", ""},
        {"0C0707", ""},
        // no name: unlisted parameters of named types and unused types
        {"010300", ""},
        {"012000", ""},
        {"030195", ""},
        {"050001", ""},
        {"070100", ""},
        {"090001", ""},
        {"0D0001", ""},
        {"0F0100", ""},
        {"100001", ""},
        {"000001", ""},
        {"040000", ""},
        {"0B0000", ""},
        {"110000", ""},
        {"FFFFFF", ""},
    };
    for (const auto& [text, name] : cases) {
        EXPECT_EQ(nameOf(text), name) << text;
    }
}

// Types 06 and 0E both name a base macro when the middle byte is a slot from 1 to 4 and the last
// byte is 21. Slot 0, slot 5 or another last byte give no name, and 0600F0 stays the fire key.
TEST_F(KeyCodeNameTest, BaseMacrosTakeTheirSlotName) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"060121", "Reload"},    {"0E0121", "Reload"}, {"060221", ""},  // slot 2 empty
        {"0E0321", "Jump Shot"}, {"0E0421", "Dash"},   {"060521", ""},
        {"060021", ""},          {"0E0122", ""},       {"0600F0", "Fire Key"},
    };
    for (const auto& [text, name] : cases) {
        EXPECT_EQ(nameOf(text), name) << text;
    }
}

// With two names, 0E0221 takes index 1 and reads Second, while slot 3 falls past the list and
// reads empty. An empty list names no slot at all.
TEST_F(KeyCodeNameTest, AShortSlotListNamesTheMissingSlotsEmpty) {
    const std::array<std::string, 2> two{"First", "Second"};
    KeyCodeNaming shortList = naming();
    shortList.macroSlotNames = two;
    EXPECT_EQ(keyCodeName(code("0E0221"), shortList), "Second");
    EXPECT_EQ(keyCodeName(code("0E0321"), shortList), "");
    shortList.macroSlotNames = {};
    EXPECT_EQ(keyCodeName(code("060121"), shortList), "");
}

// With a script file present, a fire code is named Fire Macro plus one more than the index of the
// last script slot holding that code. A gun code absent from the slots gets no name, not its gun
// text.
TEST_F(KeyCodeNameTest, ScriptFileNamesFireMacrosByItsLastMatchingSlot) {
    scriptFileFound = true;
    scriptCodes[0] = code("0C0101");
    scriptCodes[1] = code("0C0607");
    scriptCodes[2] = code("0C080A");
    scriptCodes[5] = code("0C0607");  // a later duplicate wins
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"0C0101", "Fire Macro1"},
        {"0C080A", "Fire Macro3"},
        {"0C0607", "Fire Macro6"},
        {"0C0202", ""},  // a gun code the file does not list
        {"0C0000", ""},  // never matches an empty slot
    };
    for (const auto& [text, name] : cases) {
        EXPECT_EQ(nameOf(text), name) << text;
    }
    scriptCodes[9] = code("0C0202");
    // Index 9 reads as Fire Macro10, so the number is neither padded nor held to one digit.
    EXPECT_EQ(nameOf("0C0202"), "Fire Macro10");
    EXPECT_EQ(nameOf("000000"), "Key Off");  // empty slots do not rename key off
}

// The lookup is asked again on each call, so editing the table after the naming is built changes
// the next name. A key missing from the table names its entry empty. Keyboard names do not use the
// lookup.
TEST_F(KeyCodeNameTest, NamesFollowTheLanguageCurrentAtTheCall) {
    std::map<std::string, std::string, std::less<>> texts{{"Str241", "计算器"}, {"Str222", "瞄准键"}};
    KeyCodeNaming chinese{lookupIn(texts), macroNames, false, {}};
    EXPECT_EQ(keyCodeName(code("030192"), chinese), "计算器");
    EXPECT_EQ(keyCodeName(code("0A0500"), chinese), "瞄准键");
    texts["Str241"] = "Calculator";  // the table is read afresh on every call
    EXPECT_EQ(keyCodeName(code("030192"), chinese), "Calculator");
    EXPECT_EQ(keyCodeName(code("010100"), chinese), "");  // missing key: empty text
    EXPECT_EQ(keyCodeName(code("020104"), chinese), "Ctrl+A");

    // A default naming supplies no lookup, and the test expects fixed entries and fire macros to
    // name empty.
    const KeyCodeNaming noTexts{};
    EXPECT_EQ(keyCodeName(code("010100"), noTexts), "");
    EXPECT_EQ(keyCodeName(code("0C0101"), noTexts), "");
}
