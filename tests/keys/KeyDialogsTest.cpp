/*
 * Checks two dialog states fed with virtual-key codes. TForm2State combines modifier check boxes
 * with one captured key, shows them in its key field, and confirms to a name and a keyboard code.
 * TForm5State captures one key for a press or a release. It confirms to a name and a CODE line, or
 * to nothing when no key was taken.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "EnglishTexts.h"
#include "keys/KeyCodeName.h"
#include "keys/TForm2State.h"
#include "keys/TForm5State.h"

using namespace kqm::keys;

namespace {

constexpr std::uint8_t kA = 0x41;
constexpr std::uint8_t kB = 0x42;
// No modifier is held. The swallowed cases show the three flags are Shift, Ctrl and Alt, in that
// order.
constexpr HeldModifiers kNone{};

}  // namespace

TEST(TForm2State, CheckCtrlThenPressA) {
    TForm2State dialog;
    dialog.setModifierChecked(Modifier::Ctrl, true);
    EXPECT_EQ(dialog.keyFieldText(), "Ctrl");
    EXPECT_EQ(dialog.keyPressed(kA, kNone), KeyCapture::Captured);
    EXPECT_EQ(dialog.keyFieldText(), "Ctrl+A");
    const auto result = dialog.confirm();
    EXPECT_EQ(result.name, "Ctrl+A");
    EXPECT_EQ(result.code.text(), "020104");
}

// The field and the code always order modifiers as Ctrl, Shift, Alt, Win, whatever order the boxes
// were checked in. Ctrl 01, Shift 02 and Win 08 add up to 0B, giving 020B04.
TEST(TForm2State, BoxesKeepTheirOrderAroundTheKey) {
    TForm2State dialog;
    dialog.keyPressed(kA, kNone);
    dialog.setModifierChecked(Modifier::Shift, true);
    EXPECT_EQ(dialog.keyFieldText(), "Shift+A");
    dialog.setModifierChecked(Modifier::Ctrl, true);
    EXPECT_EQ(dialog.keyFieldText(), "Ctrl+Shift+A");
    dialog.setModifierChecked(Modifier::Win, true);
    EXPECT_EQ(dialog.keyFieldText(), "Ctrl+Shift+Win+A");
    EXPECT_EQ(dialog.confirm().code.text(), "020B04");
    dialog.setModifierChecked(Modifier::Win, false);
    dialog.setModifierChecked(Modifier::Ctrl, false);
    EXPECT_EQ(dialog.keyFieldText(), "Shift+A");
    dialog.setModifierChecked(Modifier::Ctrl, false);  // already clear: nothing changes
    EXPECT_EQ(dialog.keyFieldText(), "Shift+A");
    dialog.setModifierChecked(Modifier::Shift, false);
    EXPECT_EQ(dialog.keyFieldText(), "A");
    EXPECT_EQ(dialog.confirm().code.text(), "020004");
}

// With no key the usage byte is 00. The dialog names the result Win, while keyCodeName gives Win+
// for the same 020800.
TEST(TForm2State, ModifiersWithoutAKey) {
    TForm2State dialog;
    dialog.setModifierChecked(Modifier::Ctrl, true);
    dialog.setModifierChecked(Modifier::Alt, true);
    EXPECT_EQ(dialog.keyFieldText(), "Ctrl+Alt");
    dialog.setModifierChecked(Modifier::Alt, false);
    EXPECT_EQ(dialog.keyFieldText(), "Ctrl");
    dialog.setModifierChecked(Modifier::Ctrl, false);
    EXPECT_EQ(dialog.keyFieldText(), "");

    dialog.setModifierChecked(Modifier::Win, true);
    const auto result = dialog.confirm();
    EXPECT_EQ(result.name, "Win");
    EXPECT_EQ(result.code.text(), "020800");
    const KeyCodeNaming english{test::lookupIn(test::englishTexts()), {}, false, {}};
    EXPECT_EQ(keyCodeName(result.code, english), "Win+");
}

TEST(TForm2State, ASecondKeyReplacesTheFirst) {
    TForm2State dialog;
    dialog.keyPressed(kA, kNone);
    dialog.keyPressed(kB, kNone);
    EXPECT_EQ(dialog.keyFieldText(), "B");
    // Only the last key is kept: 0x05 is the usage of B, not A's 0x04.
    EXPECT_EQ(dialog.keyUsage(), 0x05);
}

// Pressing a modifier or Windows key, or any key while Shift, Ctrl or Alt is held, returns
// Swallowed. It drops the key already captured but keeps the checked boxes, so the code falls back
// to Alt alone, 020400.
TEST(TForm2State, ModifierAndWindowsKeysCaptureNothingAndDropTheKey) {
    struct Case {
        std::uint8_t virtualKey;
        HeldModifiers held;
    };
    const Case swallowed[] = {
        {0x10, {true, false, false}},  // Shift as the desktop reports it
        {0x10, kNone},                 // Shift without its own held flag
        {0xA1, kNone},
        {0xA2, kNone},
        {0x12, {false, false, true}},
        {kA, {true, false, false}},  // Shift+A
        {kA, {false, true, false}},  // Ctrl+A
        {kA, {false, false, true}},  // Alt+A
        {0x5B, kNone},
        {0x5C, kNone},  // Windows keys
    };
    for (const auto& c : swallowed) {
        TForm2State dialog;
        dialog.setModifierChecked(Modifier::Alt, true);
        dialog.keyPressed(kA, kNone);
        ASSERT_EQ(dialog.keyFieldText(), "Alt+A");
        EXPECT_EQ(dialog.keyPressed(c.virtualKey, c.held), KeyCapture::Swallowed) << int{c.virtualKey};
        EXPECT_EQ(dialog.keyFieldText(), "Alt");
        EXPECT_FALSE(dialog.hasKey());
        EXPECT_EQ(dialog.confirm().code.text(), "020400");
    }
}

TEST(TForm2State, UnlistedKeyAndClear) {
    TForm2State dialog;
    dialog.setModifierChecked(Modifier::Shift, true);
    dialog.keyPressed(0x07, kNone);  // no such key
    // An unlisted key still counts as a key: it shows as None and writes usage 00, giving 020200.
    EXPECT_EQ(dialog.keyFieldText(), "Shift+None");
    EXPECT_EQ(dialog.confirm().code.text(), "020200");

    // clear unchecks every box as well as dropping the key, and keys pressed afterwards are
    // captured as before.
    dialog.clear();
    EXPECT_EQ(dialog.keyFieldText(), "");
    EXPECT_FALSE(dialog.hasKey());
    EXPECT_FALSE(dialog.isChecked(Modifier::Shift));
    EXPECT_EQ(dialog.confirm().code.text(), "020000");
    dialog.keyPressed(0x74, kNone);
    EXPECT_EQ(dialog.keyFieldText(), "F5");
}

// Each line is the key name, then CODE:, then four hex digits. The first pair is 82 for a press or
// 02 for a release, and the second is the key's usage, so Shift gives 82E1 pressed and 02E1
// released.
TEST(TForm5State, LinesForPressAndRelease) {
    struct Case {
        KeyEventKind kind;
        std::uint8_t virtualKey;
        std::string_view name, line;
    };
    const Case cases[] = {
        {KeyEventKind::Press, 0x74, "F5", "F5 CODE:823E"},
        {KeyEventKind::Release, 0xA0, "Left Shift", "Left Shift CODE:02E1"},
        {KeyEventKind::Release, 0x10, "Shift", "Shift CODE:02E1"},
        {KeyEventKind::Press, 0x10, "Shift", "Shift CODE:82E1"},
        {KeyEventKind::Press, 0x5B, "Left Windows", "Left Windows CODE:82E3"},
        {KeyEventKind::Press, 0xAF, "Volume_Up", "Volume_Up CODE:82C5"},
        {KeyEventKind::Release, 0x07, "None", "None CODE:0200"},
    };
    for (const auto& c : cases) {
        TForm5State dialog(c.kind);
        dialog.keyPressed(c.virtualKey);
        EXPECT_EQ(dialog.keyFieldText(), c.name);
        const auto result = dialog.confirm();
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->name, c.name);
        EXPECT_EQ(result->line, c.line);
    }
}

// Enter at 0x0D replaces A and writes usage 28. After cancel the field is empty, and confirm gives
// nothing until another key is pressed.
TEST(TForm5State, NewKeyReplacesCancelEmptiesAndNoKeyGivesNoResult) {
    TForm5State dialog(KeyEventKind::Press);
    EXPECT_FALSE(dialog.confirm().has_value());
    dialog.keyPressed(kA);
    dialog.keyPressed(0x0D);
    EXPECT_EQ(dialog.confirm()->line, "Enter CODE:8228");
    dialog.cancel();
    EXPECT_EQ(dialog.keyFieldText(), "");
    EXPECT_FALSE(dialog.confirm().has_value());
    dialog.keyPressed(kB);
    EXPECT_EQ(dialog.confirm()->line, "B CODE:8205");
}
