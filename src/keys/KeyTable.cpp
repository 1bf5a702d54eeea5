/*
 * Builds at compile time one 256-row table, indexed by virtual-key code, that gives each key a
 * display name and a usage. The three lookups read straight from this table. Every row starts as
 * None with usage 0x00, then the runs are laid in, and last the single rows overwrite whatever
 * they cover. Any byte is a valid index, so a lookup never fails.
 */
#include "keys/KeyTable.h"

#include <array>
#include <cstddef>
#include <span>

namespace kqm::keys {
namespace {

// Runs of consecutive virtual-key codes whose usages are consecutive as well.
struct KeyRun {
    std::uint8_t firstVirtualKey;
    std::uint8_t firstUsage;
    std::span<const std::string_view> names;  // one per key of the run
};

// One key set on its own. Rows are applied after all runs, so a row wins over a run that covers
// the same code.
struct KeyRow {
    std::uint8_t virtualKey;
    std::string_view name;
    std::uint8_t usage;
};

constexpr std::array<std::string_view, 26> kLetters{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                                    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
constexpr std::array<std::string_view, 9> kDigits{"1", "2", "3", "4", "5", "6", "7", "8", "9"};
// Zero comes after 9 in usage order (0x27 after 0x26) but before 1 in virtual-key order (0x30
// before 0x31), so it needs a run of its own. The numeric pad's zero is split off in the same way.
constexpr std::array<std::string_view, 1> kDigitZero{"0"};
// F1 to F12 and F13 to F24 form two runs because their usages are not contiguous: F12 ends at
// 0x3A+11 = 0x45, while F13 starts at 0x68.
constexpr std::array<std::string_view, 24> kFunctionKeys{"F1",  "F2",  "F3",  "F4",  "F5",  "F6",  "F7",  "F8",
                                                         "F9",  "F10", "F11", "F12", "F13", "F14", "F15", "F16",
                                                         "F17", "F18", "F19", "F20", "F21", "F22", "F23", "F24"};
constexpr std::array<std::string_view, 9> kPadDigits{"1 (numeric pad)", "2 (numeric pad)", "3 (numeric pad)",
                                                     "4 (numeric pad)", "5 (numeric pad)", "6 (numeric pad)",
                                                     "7 (numeric pad)", "8 (numeric pad)", "9 (numeric pad)"};
constexpr std::array<std::string_view, 1> kPadZero{"0 (numeric pad)"};

// In the letters run, 0x41 is A with usage 0x04, so 0x5A (Z) gets 0x04+25 = 0x1D.
constexpr auto kRuns = std::to_array<KeyRun>({
    {0x41, 0x04, kLetters},
    {0x31, 0x1E, kDigits},
    {0x30, 0x27, kDigitZero},
    {0x70, 0x3A, std::span<const std::string_view>(kFunctionKeys).first(12)},
    {0x7C, 0x68, std::span<const std::string_view>(kFunctionKeys).subspan(12)},
    {0x61, 0x59, kPadDigits},
    {0x60, 0x62, kPadZero},
});

// Rows with usage 0x00 set only a name. 0x10 Shift and 0xA0 Left Shift share usage 0xE1, so a
// usage does not map back to a single code.
constexpr auto kRows = std::to_array<KeyRow>({
    {0x08, "Backspace", 0x2A},
    {0x09, "Tab", 0x2B},
    {0x0C, "Clear", 0x9C},
    {0x0D, "Enter", 0x28},
    {0x10, "Shift", 0xE1},
    {0x11, "Ctrl", 0xE0},
    {0x12, "Alt", 0xE2},
    {0x13, "Pause", 0x48},
    {0x14, "Caps Lock", 0x39},
    {0x1B, "Esc", 0x29},
    {0x20, "Space bar", 0x2C},
    {0x21, "Page Up", 0x4B},
    {0x22, "Page Down", 0x4E},
    {0x23, "End", 0x4D},
    {0x24, "Home", 0x4A},
    {0x25, "Left Arrow", 0x50},
    {0x26, "Up Arrow", 0x52},
    {0x27, "Right Arrow", 0x4F},
    {0x28, "Down Arrow", 0x51},
    {0x29, "Select", 0x77},
    {0x2C, "Print Screen", 0x46},
    {0x2D, "Insert", 0x49},
    {0x2E, "Delete", 0x4C},
    {0x2F, "Help", 0x75},
    {0x5B, "Left Windows", 0xE3},
    {0x5C, "Right Windows", 0xE7},
    {0x5D, "Applications", 0x65},
    {0x6A, "Multiply (numeric pad)", 0x55},
    {0x6B, "Add (numeric pad)", 0x57},
    {0x6C, "Separator (numeric pad)", 0x58},
    {0x6D, "Subtract (numeric pad)", 0x56},
    {0x6E, "Decimal (numeric pad)", 0x63},
    {0x6F, "Divide (numeric pad)", 0x54},
    {0x90, "Num Lock", 0x53},
    {0x91, "Scroll Lock", 0x47},
    {0xA0, "Left Shift", 0xE1},
    {0xA1, "Right Shift", 0xE5},
    {0xA2, "Left Ctrl", 0xE0},
    {0xA3, "Right Ctrl", 0xE4},
    {0xA4, "Left Alt", 0xE2},
    {0xA5, "Right Alt", 0xE6},
    {0xA6, "Browser_Back", 0xCA},
    {0xA7, "Browser_Forward", 0xCB},
    {0xA8, "Browser_Refresh", 0xCD},
    {0xA9, "Browser_Stop", 0xCC},
    {0xAA, "Browser_Search", 0xC8},
    {0xAB, "Browser_Favorites", 0xCE},
    {0xAC, "Browser_Home", 0xC9},
    {0xAD, "Volume_Mute", 0xC4},
    {0xAE, "Volume_Down", 0xC6},
    {0xAF, "Volume_Up", 0xC5},
    {0xB0, "Media_Next_Track", 0xC0},
    {0xB1, "Media_Prev_Track", 0xC1},
    {0xB2, "Media_Stop", 0xC2},
    {0xB3, "Media_Play_Pause", 0xC3},
    {0xB4, "Launch_Mail", 0xC7},
    {0xB5, "Launch_Media_Select", 0xD1},
    {0xB6, "Launch_App1", 0x00},
    {0xB7, "Launch_App2", 0x00},
    {0xBA, "OEM_1", 0x33},
    {0xBB, "OEM_Plus", 0x2E},
    {0xBC, "OEM_Comma", 0x36},
    {0xBD, "OEM_Minus", 0x2D},
    {0xBE, "OEM_Period", 0x37},
    {0xBF, "OEM_2", 0x38},
    {0xC0, "OEM_3", 0x35},
    {0xDB, "OEM_4", 0x2F},
    {0xDC, "OEM_5", 0x31},
    {0xDD, "OEM_6", 0x30},
    {0xDE, "OEM_7", 0x34},
    {0xDF, "OEM_8", 0x00},
    {0xE2, "OEM_102", 0x64},  // the ISO key between left Shift and Z
    {0xFF, "255", 0x00},
});

// Each pass overwrites the one before it, so the default fill must come first, then the runs, then
// the rows.
constexpr std::array<KeyTableEntry, 256> buildKeyTable() {
    std::array<KeyTableEntry, 256> table{};
    for (auto& entry : table) {
        entry = {"None", 0x00};
    }
    for (const auto& run : kRuns) {
        for (std::size_t i = 0; i < run.names.size(); ++i) {
            // The pad-digit run writes code 0x61+8 = 0x69 with the name "9 (numeric pad)" and
            // usage 0x59+8 = 0x61.
            table[run.firstVirtualKey + i] = {run.names[i], static_cast<std::uint8_t>(run.firstUsage + i)};
        }
    }
    for (const auto& row : kRows) {
        table[row.virtualKey] = {row.name, row.usage};
    }
    return table;
}

constexpr std::array<KeyTableEntry, 256> kKeyTable = buildKeyTable();

}  // namespace

// A uint8_t index always falls within the 256 rows, and the returned reference points into static
// storage.
const KeyTableEntry& keyTableEntry(std::uint8_t virtualKey) { return kKeyTable[virtualKey]; }

std::string_view keyNameOf(std::uint8_t virtualKey) { return kKeyTable[virtualKey].name; }

std::uint8_t keyUsageOf(std::uint8_t virtualKey) { return kKeyTable[virtualKey].usage; }

}  // namespace kqm::keys
