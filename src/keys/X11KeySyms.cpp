#include "keys/X11KeySyms.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace kqm::keys {
namespace {

// Runs of consecutive key symbols whose codes are consecutive as well.
struct KeySymRun {
    std::uint32_t firstKeysym;
    std::uint32_t count;
    std::uint8_t firstVk;
};

constexpr auto kRuns = std::to_array<KeySymRun>({
    {0x0041, 26, 0x41},  // A..Z
    {0x0061, 26, 0x41},  // a..z
    {0x0030, 10, 0x30},  // 0..9
    {0xFFBE, 24, 0x70},  // F1..F24
    {0xFFB0, 10, 0x60},  // KP_0..KP_9 (Num Lock on)
});

constexpr auto kSingles = std::to_array<KeySymMapping>({
    {0xFF08, 0x08},  // BackSpace
    {0xFF09, 0x09},  // Tab
    {0xFE20, 0x09},  // ISO_Left_Tab (Shift+Tab)
    {0xFF0B, 0x0C},  // Clear
    {0xFF0D, 0x0D},  // Return
    {0xFF13, 0x13},  // Pause
    {0xFF14, 0x91},  // Scroll_Lock
    {0xFF1B, 0x1B},  // Escape
    {0xFFFF, 0x2E},  // Delete
    {0xFF50, 0x24},  // Home
    {0xFF51, 0x25},  // Left
    {0xFF52, 0x26},  // Up
    {0xFF53, 0x27},  // Right
    {0xFF54, 0x28},  // Down
    {0xFF55, 0x21},  // Prior (Page Up)
    {0xFF56, 0x22},  // Next (Page Down)
    {0xFF57, 0x23},  // End
    {0xFF60, 0x29},  // Select
    {0xFF61, 0x2C},  // Print
    {0xFF63, 0x2D},  // Insert
    {0xFF67, 0x5D},  // Menu
    {0xFF6A, 0x2F},  // Help
    {0xFF7F, 0x90},  // Num_Lock
    // The numeric pad with Num Lock off gives the pad's codes all the same: the key, not its meaning.
    {0xFF8D, 0x0D},  // KP_Enter
    {0xFF95, 0x67},  // KP_Home (7)
    {0xFF96, 0x64},  // KP_Left (4)
    {0xFF97, 0x68},  // KP_Up (8)
    {0xFF98, 0x66},  // KP_Right (6)
    {0xFF99, 0x62},  // KP_Down (2)
    {0xFF9A, 0x69},  // KP_Prior (9)
    {0xFF9B, 0x63},  // KP_Next (3)
    {0xFF9C, 0x61},  // KP_End (1)
    {0xFF9D, 0x65},  // KP_Begin (5)
    {0xFF9E, 0x60},  // KP_Insert (0)
    {0xFF9F, 0x6E},  // KP_Delete (decimal)
    {0xFFAA, 0x6A},  // KP_Multiply
    {0xFFAB, 0x6B},  // KP_Add
    {0xFFAC, 0x6C},  // KP_Separator
    {0xFFAD, 0x6D},  // KP_Subtract
    {0xFFAE, 0x6E},  // KP_Decimal
    {0xFFAF, 0x6F},  // KP_Divide
    // Modifiers: a macro knows one Shift, one Ctrl and one Alt.
    {0xFFE1, 0x10},  // Shift_L
    {0xFFE2, 0x10},  // Shift_R
    {0xFFE3, 0x11},  // Control_L
    {0xFFE4, 0x11},  // Control_R
    {0xFFE5, 0x14},  // Caps_Lock
    {0xFFE7, 0x12},  // Meta_L (the Alt keys of layouts that give Meta)
    {0xFFE8, 0x12},  // Meta_R
    {0xFFE9, 0x12},  // Alt_L
    {0xFFEA, 0x12},  // Alt_R
    {0xFE03, 0x12},  // ISO_Level3_Shift (AltGr)
    {0xFF7E, 0x12},  // Mode_switch (AltGr of older layouts)
    {0xFFEB, 0x5B},  // Super_L
    {0xFFEC, 0x5C},  // Super_R
    // Space and the punctuation keys of a US keyboard, plus the extra key of an ISO keyboard.
    {0x0020, 0x20},  // space
    {0x003B, 0xBA},  // semicolon
    {0x003D, 0xBB},  // equal
    {0x002C, 0xBC},  // comma
    {0x002D, 0xBD},  // minus
    {0x002E, 0xBE},  // period
    {0x002F, 0xBF},  // slash
    {0x0060, 0xC0},  // grave
    {0x005B, 0xDB},  // bracketleft
    {0x005C, 0xDC},  // backslash
    {0x005D, 0xDD},  // bracketright
    {0x0027, 0xDE},  // apostrophe
    {0x003C, 0xE2},  // less (the ISO key between left Shift and Z)
    // Browser, volume, media and launch keys.
    {0x1008FF26, 0xA6},  // XF86Back
    {0x1008FF27, 0xA7},  // XF86Forward
    {0x1008FF29, 0xA8},  // XF86Refresh
    {0x1008FF28, 0xA9},  // XF86Stop
    {0x1008FF1B, 0xAA},  // XF86Search
    {0x1008FF30, 0xAB},  // XF86Favorites
    {0x1008FF18, 0xAC},  // XF86HomePage
    {0x1008FF12, 0xAD},  // XF86AudioMute
    {0x1008FF11, 0xAE},  // XF86AudioLowerVolume
    {0x1008FF13, 0xAF},  // XF86AudioRaiseVolume
    {0x1008FF17, 0xB0},  // XF86AudioNext
    {0x1008FF16, 0xB1},  // XF86AudioPrev
    {0x1008FF15, 0xB2},  // XF86AudioStop
    {0x1008FF14, 0xB3},  // XF86AudioPlay
    {0x1008FF31, 0xB3},  // XF86AudioPause
    {0x1008FF19, 0xB4},  // XF86Mail
    {0x1008FF32, 0xB5},  // XF86AudioMedia
    {0x1008FF33, 0xB6},  // XF86MyComputer
    {0x1008FF1D, 0xB7},  // XF86Calculator
});

constexpr std::size_t countRunKeys() {
    std::size_t n = 0;
    for (const auto& run : kRuns) n += run.count;
    return n;
}

using Table = std::array<KeySymMapping, countRunKeys() + kSingles.size()>;

constexpr Table buildTable() {
    Table table{};
    std::size_t i = 0;
    for (const auto& run : kRuns) {
        for (std::uint32_t k = 0; k < run.count; ++k) {
            table[i++] = {run.firstKeysym + k, static_cast<std::uint8_t>(run.firstVk + k)};
        }
    }
    for (const auto& single : kSingles) table[i++] = single;
    std::ranges::sort(table, {}, &KeySymMapping::keysym);
    return table;
}

constexpr Table kTable = buildTable();

static_assert(std::ranges::adjacent_find(kTable, {}, &KeySymMapping::keysym) == kTable.end(),
              "every key symbol has one row");

}  // namespace

std::span<const KeySymMapping> keySymMappings() { return kTable; }

std::uint8_t virtualKeyOfKeySym(std::uint32_t keysym) {
    const auto it = std::ranges::lower_bound(kTable, keysym, {}, &KeySymMapping::keysym);
    return it != kTable.end() && it->keysym == keysym ? it->vk : 0x00;
}

}  // namespace kqm::keys
