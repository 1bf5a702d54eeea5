/*
 * Checks the table from virtual-key codes to key names and usages, and usageName, which reads a
 * usage back as a name. The last test ties the two together: every key with a usage must read back
 * as its own name, apart from the modifier range.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "keys/KeyTable.h"
#include "keys/UsageNames.h"

using namespace kqm::keys;

namespace {

// One row: a virtual-key code with the name and usage the table must give it.
struct KeyCase {
    std::uint8_t virtualKey;
    std::string_view name;
    std::uint8_t usage;
};

}  // namespace

TEST(KeyTable, RunsOfLettersDigitsFunctionAndPadKeys) {
    for (unsigned i = 0; i < 26; ++i) {
        const auto vk = static_cast<std::uint8_t>(0x41 + i);
        EXPECT_EQ(keyNameOf(vk), std::string(1, static_cast<char>('A' + i)));
        EXPECT_EQ(keyUsageOf(vk), 0x04 + i);
    }
    // Digits start at 1 because 0 breaks the run. Digits 1 to 9 give usages 1E to 26, and 0
    // follows 9 at 27, so it is checked separately.
    for (unsigned i = 1; i <= 9; ++i) {
        const std::string digit(1, static_cast<char>('0' + i));
        EXPECT_EQ(keyNameOf(static_cast<std::uint8_t>(0x30 + i)), digit);
        EXPECT_EQ(keyUsageOf(static_cast<std::uint8_t>(0x30 + i)), 0x1D + i);
        EXPECT_EQ(keyNameOf(static_cast<std::uint8_t>(0x60 + i)), digit + " (numeric pad)");
        EXPECT_EQ(keyUsageOf(static_cast<std::uint8_t>(0x60 + i)), 0x58 + i);
    }
    for (unsigned i = 1; i <= 24; ++i) {
        const auto vk = static_cast<std::uint8_t>(0x6F + i);
        EXPECT_EQ(keyNameOf(vk), "F" + std::to_string(i));
        // Function keys split into two runs. F1 to F12 give 3A to 45, and F13 to F24 continue from
        // 68, so F24 reads 73.
        EXPECT_EQ(keyUsageOf(vk), i <= 12 ? 0x39 + i : 0x67 - 12 + i) << "F" << i;
    }
}

// Rows cover named keys with usage 00, such as OEM_8 and 255, and codes the table lacks, which
// read None with no usage. keyTableEntry must give the same name as keyNameOf.
TEST(KeyTable, SingleRowsAndEdges) {
    const KeyCase cases[] = {
        {0x30, "0", 0x27},
        {0x60, "0 (numeric pad)", 0x62},
        {0x08, "Backspace", 0x2A},
        {0x0C, "Clear", 0x9C},
        {0x10, "Shift", 0xE1},  // the generic modifiers give the left-hand usages
        {0x11, "Ctrl", 0xE0},
        {0x12, "Alt", 0xE2},
        {0x20, "Space bar", 0x2C},
        {0x29, "Select", 0x77},
        {0x5B, "Left Windows", 0xE3},
        {0x5C, "Right Windows", 0xE7},
        {0x6F, "Divide (numeric pad)", 0x54},
        {0x91, "Scroll Lock", 0x47},
        {0xA5, "Right Alt", 0xE6},
        {0xAF, "Volume_Up", 0xC5},
        {0xB5, "Launch_Media_Select", 0xD1},
        {0xB6, "Launch_App1", 0x00},
        {0xC0, "OEM_3", 0x35},
        {0xDF, "OEM_8", 0x00},
        {0xE2, "OEM_102", 0x64},
        {0xFF, "255", 0x00},
        // not covered: "None" with no usage
        {0x00, "None", 0x00},
        {0x01, "None", 0x00},
        {0x2A, "None", 0x00},
        {0x5F, "None", 0x00},
        {0x88, "None", 0x00},
        {0xB8, "None", 0x00},
        {0xE0, "None", 0x00},
        {0xFE, "None", 0x00},
    };
    for (const auto& c : cases) {
        // Adds the code in hex to every failure from this iteration.
        SCOPED_TRACE(testing::Message() << "vk 0x" << std::hex << int{c.virtualKey});
        EXPECT_EQ(keyNameOf(c.virtualKey), c.name);
        EXPECT_EQ(keyUsageOf(c.virtualKey), c.usage);
        EXPECT_EQ(keyTableEntry(c.virtualKey).name, c.name);
    }
}

// Usages with no name give an empty string. Both Windows usages, E3 and E7, read Win, and the ISO
// key 64 reads OEM_102.
TEST(UsageNames, ExceptionsGapsAndExtensions) {
    const std::pair<std::uint8_t, std::string_view> cases[] = {
        {0x00, ""},
        {0x03, ""},
        {0x04, "A"},
        {0x27, "0"},
        {0x2C, "Space bar"},
        {0x32, ""},
        {0x3E, "F5"},
        {0x62, "0 (numeric pad)"},
        {0x64, "OEM_102"},  // the ISO key
        {0x66, ""},
        {0x67, ""},
        {0x73, "F24"},
        {0x74, ""},
        {0x76, ""},
        {0x78, ""},
        {0x9B, ""},
        {0x9C, "Clear"},
        {0x9D, ""},
        {0xBF, ""},
        {0xC0, "Media_Next_Track"},
        {0xC1, "Media_Prev_Track"},
        {0xC2, "Media_Stop"},
        {0xC3, "Media_Play_Pause"},
        {0xC4, "Volume_Mute"},
        {0xC5, "Volume_Up"},
        {0xC6, "Volume_Down"},
        {0xC7, "Launch_Mail"},
        {0xC8, "Browser_Search"},
        {0xC9, "Browser_Home"},
        {0xCA, "Browser_Back"},
        {0xCB, "Browser_Forward"},
        {0xCC, "Browser_Stop"},
        {0xCD, "Browser_Refresh"},
        {0xCE, "Browser_Favorites"},
        {0xCF, ""},
        {0xD0, ""},
        {0xD1, "Launch_Media_Select"},
        {0xD2, ""},
        {0xE0, "Left Ctrl"},
        {0xE1, "Left Shift"},
        {0xE2, "Left Alt"},
        {0xE3, "Win"},
        {0xE4, "Right Ctrl"},
        {0xE5, "Right Shift"},
        {0xE6, "Right Alt"},
        {0xE7, "Win"},
        {0xE8, ""},
        {0xFF, ""},
    };
    for (const auto& [usage, name] : cases) {
        EXPECT_EQ(usageName(usage), name) << "usage 0x" << std::hex << int{usage};
    }
}

TEST(UsageNames, EveryKeyWithAUsageNamesItselfBackExceptTheModifiers) {
    // A stored usage shows the name of the key that produced it; only the generic modifiers and the
    // Windows keys read differently.
    for (unsigned vk = 0; vk < 256; ++vk) {
        const auto& entry = keyTableEntry(static_cast<std::uint8_t>(vk));
        // Usage 00 means no usage. E0 to E7 are skipped because the generic Shift, Ctrl and Alt
        // store left-hand usages that read Left Shift and so on, and the Windows keys read Win.
        if (entry.usage == 0 || (entry.usage >= 0xE0 && entry.usage <= 0xE7)) {
            continue;
        }
        EXPECT_EQ(usageName(entry.usage), entry.name) << "vk 0x" << std::hex << vk;
    }
}
