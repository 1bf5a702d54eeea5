/*
 * Turns Qt key events into desktop virtual-key codes by a linear lookup in one table, built once
 * from four contiguous runs and a list of single keys. A row matches on both the Qt key and its
 * keypad flag, so the same Qt key can give a plain code and a numeric pad code. virtualKeyOf tries
 * the keypad row first when the event carries the keypad modifier. heldModifiersOf reads Shift,
 * Ctrl and Alt apart from the key code.
 */
#include "keys/ui/VirtualKeys.h"

#include <algorithm>
#include <array>

namespace kqm::keys::ui {
namespace {

constexpr quint32 kX11SuperRight = 0xFFEC;

// Keys whose code follows from a run: letters, digits, function keys and the numeric pad digits.
struct KeyRun {
    int firstQtKey;
    int count;
    std::uint8_t firstVk;
    bool keypad;
};
// Each run maps count consecutive Qt keys onto consecutive codes. Qt::Key_F1 + 4, which is F5,
// gives 0x70 + 4 = 0x74. With the keypad flag, Qt::Key_7 gives 0x60 + 7 = 0x67, while the plain
// row gives 0x37.
constexpr std::array<KeyRun, 4> kRuns{{
    {Qt::Key_A, 26, 0x41, false},
    {Qt::Key_0, 10, 0x30, false},
    {Qt::Key_F1, 24, 0x70, false},
    {Qt::Key_0, 10, 0x60, true},
}};

// Single keys. Shifted symbols of a US keyboard map to their key's code, since the dialog sees the key
// and not the character.
constexpr auto kSingles = std::to_array<QtKeyMapping>({
    {Qt::Key_Backspace, 0x08},
    {Qt::Key_Tab, 0x09},
    {Qt::Key_Backtab, 0x09},
    {Qt::Key_Clear, 0x0C},
    {Qt::Key_Return, 0x0D},
    {Qt::Key_Enter, 0x0D},
    {Qt::Key_Shift, 0x10},
    {Qt::Key_Control, 0x11},
    {Qt::Key_Alt, 0x12},
    {Qt::Key_Pause, 0x13},
    {Qt::Key_CapsLock, 0x14},
    {Qt::Key_Escape, 0x1B},
    {Qt::Key_Space, 0x20},
    {Qt::Key_PageUp, 0x21},
    {Qt::Key_PageDown, 0x22},
    {Qt::Key_End, 0x23},
    {Qt::Key_Home, 0x24},
    {Qt::Key_Left, 0x25},
    {Qt::Key_Up, 0x26},
    {Qt::Key_Right, 0x27},
    {Qt::Key_Down, 0x28},
    {Qt::Key_Select, 0x29},
    {Qt::Key_Print, 0x2C},
    {Qt::Key_Insert, 0x2D},
    {Qt::Key_Delete, 0x2E},
    {Qt::Key_Help, 0x2F},
    // shifted digits
    {Qt::Key_ParenRight, 0x30},
    {Qt::Key_Exclam, 0x31},
    {Qt::Key_At, 0x32},
    {Qt::Key_NumberSign, 0x33},
    {Qt::Key_Dollar, 0x34},
    {Qt::Key_Percent, 0x35},
    {Qt::Key_AsciiCircum, 0x36},
    {Qt::Key_Ampersand, 0x37},
    {Qt::Key_Asterisk, 0x38},
    {Qt::Key_ParenLeft, 0x39},
    {Qt::Key_Meta, 0x5B},
    {Qt::Key_Super_L, 0x5B},
    {Qt::Key_Super_R, 0x5C},
    {Qt::Key_Menu, 0x5D},
    // numeric pad operators
    {Qt::Key_Asterisk, 0x6A, true},
    {Qt::Key_Plus, 0x6B, true},
    {Qt::Key_Comma, 0x6C, true},
    {Qt::Key_Minus, 0x6D, true},
    {Qt::Key_Period, 0x6E, true},
    {Qt::Key_Slash, 0x6F, true},
    {Qt::Key_NumLock, 0x90},
    {Qt::Key_ScrollLock, 0x91},
    {Qt::Key_AltGr, 0xA5},
    // browser, volume, media and launch keys
    {Qt::Key_Back, 0xA6},
    {Qt::Key_Forward, 0xA7},
    {Qt::Key_Refresh, 0xA8},
    {Qt::Key_Stop, 0xA9},
    {Qt::Key_Search, 0xAA},
    {Qt::Key_Favorites, 0xAB},
    {Qt::Key_HomePage, 0xAC},
    {Qt::Key_VolumeMute, 0xAD},
    {Qt::Key_VolumeDown, 0xAE},
    {Qt::Key_VolumeUp, 0xAF},
    {Qt::Key_MediaNext, 0xB0},
    {Qt::Key_MediaPrevious, 0xB1},
    {Qt::Key_MediaStop, 0xB2},
    {Qt::Key_MediaPlay, 0xB3},
    {Qt::Key_MediaTogglePlayPause, 0xB3},
    {Qt::Key_MediaPause, 0xB3},
    {Qt::Key_LaunchMail, 0xB4},
    {Qt::Key_LaunchMedia, 0xB5},
    {Qt::Key_Launch0, 0xB6},
    {Qt::Key_Launch1, 0xB7},
    // punctuation (US layout) and the shifted forms of the same keys
    {Qt::Key_Semicolon, 0xBA},
    {Qt::Key_Colon, 0xBA},
    {Qt::Key_Equal, 0xBB},
    {Qt::Key_Plus, 0xBB},
    {Qt::Key_Comma, 0xBC},
    {Qt::Key_Less, 0xBC},
    {Qt::Key_Minus, 0xBD},
    {Qt::Key_Underscore, 0xBD},
    {Qt::Key_Period, 0xBE},
    {Qt::Key_Greater, 0xBE},
    {Qt::Key_Slash, 0xBF},
    {Qt::Key_Question, 0xBF},
    {Qt::Key_QuoteLeft, 0xC0},
    {Qt::Key_AsciiTilde, 0xC0},
    {Qt::Key_BracketLeft, 0xDB},
    {Qt::Key_BraceLeft, 0xDB},
    {Qt::Key_Backslash, 0xDC},
    {Qt::Key_Bar, 0xDC},
    {Qt::Key_BracketRight, 0xDD},
    {Qt::Key_BraceRight, 0xDD},
    {Qt::Key_Apostrophe, 0xDE},
    {Qt::Key_QuoteDbl, 0xDE},
});

// Must equal the sum of the counts in kRuns. buildTable writes the runs first and the singles
// right after them, so this sum fixes where the singles start and the table's size.
constexpr std::size_t kRunKeys = 26 + 10 + 24 + 10;

std::array<QtKeyMapping, kRunKeys + kSingles.size()> buildTable() {
    std::array<QtKeyMapping, kRunKeys + kSingles.size()> table{};
    std::size_t i = 0;
    for (const auto& run : kRuns) {
        for (int k = 0; k < run.count; ++k) {
            table[i++] = {run.firstQtKey + k, static_cast<std::uint8_t>(run.firstVk + k), run.keypad};
        }
    }
    for (const auto& single : kSingles) table[i++] = single;
    return table;
}

const auto& table() {
    // The function-local static is built on the first call only, and C++ runs that first
    // initialisation once even when several threads call at the same time.
    static const auto built = buildTable();
    return built;
}

const QtKeyMapping* find(int qtKey, bool keypad) {
    const auto& rows = table();
    const auto it =
        std::ranges::find_if(rows, [&](const QtKeyMapping& m) { return m.qtKey == qtKey && m.keypad == keypad; });
    return it == rows.end() ? nullptr : &*it;
}

}  // namespace

std::span<const QtKeyMapping> qtKeyMappings() { return table(); }

std::uint8_t virtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeVirtualKey) {
    const QtKeyMapping* row = nullptr;
    // Keypad rows are tried only under the keypad modifier, and a key with no keypad row falls
    // back to its plain one: keypad Enter has only the plain Key_Enter row and gives 0x0D.
    if (modifiers.testFlag(Qt::KeypadModifier)) row = find(qtKey, true);
    if (row == nullptr) row = find(qtKey, false);
    if (row == nullptr) return 0x00;
    // Key_Super_L and Key_Meta both map to 0x5B; only the native X11 symbol of the right-hand key
    // turns the result into 0x5C.
    if (row->vk == 0x5B && nativeVirtualKey == kX11SuperRight) return 0x5C;
    return row->vk;
}

std::uint8_t virtualKeyOf(const QKeyEvent& event) {
    return virtualKeyOf(event.key(), event.modifiers(), event.nativeVirtualKey());
}

HeldModifiers heldModifiersOf(int qtKey, Qt::KeyboardModifiers modifiers) {
    // A modifier key's own press sets its flag even when the modifier state lacks it. AltGr counts
    // as Alt, and the Windows keys are not reported here.
    return {modifiers.testFlag(Qt::ShiftModifier) || qtKey == Qt::Key_Shift,
            modifiers.testFlag(Qt::ControlModifier) || qtKey == Qt::Key_Control,
            modifiers.testFlag(Qt::AltModifier) || qtKey == Qt::Key_Alt || qtKey == Qt::Key_AltGr};
}

HeldModifiers heldModifiersOf(const QKeyEvent& event) { return heldModifiersOf(event.key(), event.modifiers()); }

}  // namespace kqm::keys::ui
