#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string_view>

#include "keys/KeyTable.h"
#include "keys/X11KeySyms.h"

using namespace kqm::keys;

namespace {

struct KeySymCase {
    std::string_view key;
    std::uint32_t keysym;
};

// The 105 keys of an ISO keyboard with the symbol each gives in the first group at the base level
// (US letters and punctuation; AltGr as the ISO layouts give it).
constexpr KeySymCase kKeyboard[] = {
    {"Escape", 0xFF1B},
    {"F1", 0xFFBE},
    {"F2", 0xFFBF},
    {"F3", 0xFFC0},
    {"F4", 0xFFC1},
    {"F5", 0xFFC2},
    {"F6", 0xFFC3},
    {"F7", 0xFFC4},
    {"F8", 0xFFC5},
    {"F9", 0xFFC6},
    {"F10", 0xFFC7},
    {"F11", 0xFFC8},
    {"F12", 0xFFC9},
    {"Print", 0xFF61},
    {"Scroll_Lock", 0xFF14},
    {"Pause", 0xFF13},
    {"grave", 0x60},
    {"1", 0x31},
    {"2", 0x32},
    {"3", 0x33},
    {"4", 0x34},
    {"5", 0x35},
    {"6", 0x36},
    {"7", 0x37},
    {"8", 0x38},
    {"9", 0x39},
    {"0", 0x30},
    {"minus", 0x2D},
    {"equal", 0x3D},
    {"BackSpace", 0xFF08},
    {"Tab", 0xFF09},
    {"q", 0x71},
    {"w", 0x77},
    {"e", 0x65},
    {"r", 0x72},
    {"t", 0x74},
    {"y", 0x79},
    {"u", 0x75},
    {"i", 0x69},
    {"o", 0x6F},
    {"p", 0x70},
    {"bracketleft", 0x5B},
    {"bracketright", 0x5D},
    {"backslash", 0x5C},
    {"Caps_Lock", 0xFFE5},
    {"a", 0x61},
    {"s", 0x73},
    {"d", 0x64},
    {"f", 0x66},
    {"g", 0x67},
    {"h", 0x68},
    {"j", 0x6A},
    {"k", 0x6B},
    {"l", 0x6C},
    {"semicolon", 0x3B},
    {"apostrophe", 0x27},
    {"Return", 0xFF0D},
    {"Shift_L", 0xFFE1},
    {"less", 0x3C},
    {"z", 0x7A},
    {"x", 0x78},
    {"c", 0x63},
    {"v", 0x76},
    {"b", 0x62},
    {"n", 0x6E},
    {"m", 0x6D},
    {"comma", 0x2C},
    {"period", 0x2E},
    {"slash", 0x2F},
    {"Shift_R", 0xFFE2},
    {"Control_L", 0xFFE3},
    {"Super_L", 0xFFEB},
    {"Alt_L", 0xFFE9},
    {"space", 0x20},
    {"AltGr", 0xFE03},
    {"Super_R", 0xFFEC},
    {"Menu", 0xFF67},
    {"Control_R", 0xFFE4},
    {"Insert", 0xFF63},
    {"Home", 0xFF50},
    {"Prior", 0xFF55},
    {"Delete", 0xFFFF},
    {"End", 0xFF57},
    {"Next", 0xFF56},
    {"Up", 0xFF52},
    {"Left", 0xFF51},
    {"Down", 0xFF54},
    {"Right", 0xFF53},
    {"Num_Lock", 0xFF7F},
    {"KP_Divide", 0xFFAF},
    {"KP_Multiply", 0xFFAA},
    {"KP_Subtract", 0xFFAD},
    {"KP_Home", 0xFF95},
    {"KP_Up", 0xFF97},
    {"KP_Prior", 0xFF9A},
    {"KP_Add", 0xFFAB},
    {"KP_Left", 0xFF96},
    {"KP_Begin", 0xFF9D},
    {"KP_Right", 0xFF98},
    {"KP_End", 0xFF9C},
    {"KP_Down", 0xFF99},
    {"KP_Next", 0xFF9B},
    {"KP_Enter", 0xFF8D},
    {"KP_Insert", 0xFF9E},
    {"KP_Delete", 0xFF9F},
};

}  // namespace

TEST(X11KeySyms, EveryKeyOfAnIsoKeyboardHasACode) {
    static_assert(std::size(kKeyboard) == 105);
    std::set<std::uint8_t> codes;
    for (const auto& k : kKeyboard) {
        SCOPED_TRACE(k.key);
        const std::uint8_t vk = virtualKeyOfKeySym(k.keysym);
        ASSERT_NE(vk, 0x00);
        codes.insert(vk);
        EXPECT_NE(keyTableEntry(vk).name, "None");
        EXPECT_NE(keyTableEntry(vk).usage, 0x00);
    }
    // The keys collapse only where the macro has one code for two keys: Shift, Ctrl, Alt/AltGr, and Enter
    // with the pad's Enter.
    EXPECT_EQ(codes.size(), std::size(kKeyboard) - 4);
}

TEST(X11KeySyms, ExactCodes) {
    const std::pair<std::uint32_t, std::uint8_t> cases[] = {
        {0x61, 0x41},        // a
        {0x41, 0x41},        // A
        {0x7A, 0x5A},        // z
        {0x5A, 0x5A},        // Z
        {0x30, 0x30},        // 0
        {0xFFBE, 0x70},      // F1
        {0xFFC9, 0x7B},      // F12
        {0xFFCA, 0x7C},      // F13
        {0xFFD5, 0x87},      // F24
        {0xFFB0, 0x60},      // KP_0
        {0xFFB9, 0x69},      // KP_9
        {0xFF9E, 0x60},      // KP_Insert: the 0 key with Num Lock off
        {0xFF9A, 0x69},      // KP_Prior: the 9 key with Num Lock off
        {0xFF9D, 0x65},      // KP_Begin: the 5 key
        {0xFFAE, 0x6E},      // KP_Decimal
        {0xFF9F, 0x6E},      // KP_Delete
        {0xFF8D, 0x0D},      // KP_Enter
        {0xFFAC, 0x6C},      // KP_Separator
        {0xFFE1, 0x10},      // Shift_L
        {0xFFE2, 0x10},      // Shift_R
        {0xFFE4, 0x11},      // Control_R
        {0xFFEA, 0x12},      // Alt_R
        {0xFE03, 0x12},      // ISO_Level3_Shift
        {0xFFEB, 0x5B},      // Super_L
        {0xFFEC, 0x5C},      // Super_R
        {0xFF67, 0x5D},      // Menu
        {0x3B, 0xBA},        // semicolon
        {0x3D, 0xBB},        // equal
        {0x60, 0xC0},        // grave
        {0x5C, 0xDC},        // backslash
        {0x27, 0xDE},        // apostrophe
        {0x3C, 0xE2},        // less: the ISO key
        {0x1008FF13, 0xAF},  // XF86AudioRaiseVolume
        // not keys of the table: shifted symbols, keypad extras, dead keys, other scripts
        {0x21, 0x00},      // exclam
        {0x3E, 0x00},      // greater
        {0xFFBD, 0x00},    // KP_Equal
        {0xFE51, 0x00},    // dead_acute
        {0x06C1, 0x00},    // Cyrillic_a
        {0x00, 0x00},      // NoSymbol
        {0xFFFFFF, 0x00},  // VoidSymbol
    };
    for (const auto& [keysym, vk] : cases) {
        EXPECT_EQ(virtualKeyOfKeySym(keysym), vk) << "keysym 0x" << std::hex << keysym;
    }
}
