/*
 * Checks edits of an event list whose first line is a header and whose later lines are the rows,
 * row 0 being the list's second line. It also checks how raw area files are read from disk.
 * deleteEventRow removes a row together with its partner and returns the row to select, or nothing
 * once no rows remain. insertEventLine and replaceEventLine refuse a line that would no longer fit
 * the given record size, and then leave the list as it was. readRawAreaFile copies whatever a file
 * holds over the start of an area, while loadRawArea takes a file only if it covers the whole
 * area.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "macros/EventListEdit.h"
#include "macros/MacroRecord.h"
#include "macros/RawAreaFile.h"

namespace kqm::macros {
namespace {

// Press and release of a key differ in their first digit and in the code's high bit: 00A1 against
// 0021.
const std::string kPressL = "1 LeftKey CODE:00A1";
const std::string kReleaseL = "2 LeftKey CODE:0021";
const std::string kPressR = "1 RightKey CODE:00A2";
const std::string kReleaseR = "2 RightKey CODE:0022";

TEST(EventListEdit, APressGoesWithItsLaterRelease) {
    EventList lines{"10", kPressL, "0 48", kReleaseL};
    // Row 0 is the press. Its release at row 2 goes with it, and the pause between them stays.
    EXPECT_EQ(deleteEventRow(lines, 0), 0);
    EXPECT_EQ(lines, (EventList{"10", "0 48"}));

    lines = {"10", "0 8", kPressL, "0 48", kReleaseL, "0 16"};
    // Row 1 is the press, so rows 1 and 3 go, while the pauses at rows 0, 2 and 4 stay.
    EXPECT_EQ(deleteEventRow(lines, 1), 0);
    EXPECT_EQ(lines, (EventList{"10", "0 8", "0 48", "0 16"}));
}

TEST(EventListEdit, AReleaseGoesWithTheNearestEarlierPress) {
    EventList lines{"10", kPressL, kReleaseL, kPressL, kPressR, "0 48", kReleaseR, kReleaseL};
    // Row 6 is the last LeftKey release. Its partner is the press at row 2, not row 0, whose own
    // release follows at row 1. Row 4, now the last row, is selected.
    EXPECT_EQ(deleteEventRow(lines, 6), 4);
    EXPECT_EQ(lines, (EventList{"10", kPressL, kReleaseL, kPressR, "0 48", kReleaseR}));
}

TEST(EventListEdit, AnEventWithoutPartnerIsDeletedAlone) {
    EventList lines{"10", kReleaseR, kPressL};
    EXPECT_EQ(deleteEventRow(lines, 1), 0);             // the press has no later release
    EXPECT_EQ(deleteEventRow(lines, 0), std::nullopt);  // the release has no earlier press; nothing remains
    EXPECT_EQ(lines, EventList{"10"});
    // A list without rows has nothing to delete or select.
    EXPECT_EQ(deleteEventRow(lines, 0), std::nullopt);

    // A pause line never passes for the partner of a key without a name.
    EventList nameless{"10", "1  CODE:8200", "0 48"};
    // The nameless press has no later release, so it goes alone and "0 48" stays.
    EXPECT_EQ(deleteEventRow(nameless, 0), 0);
    EXPECT_EQ(nameless, (EventList{"10", "0 48"}));
}

TEST(EventListEdit, InsertionsGoBeforeOrAfterAndMustFit) {
    EventList lines{"00", kPressL, kReleaseL};
    // true puts the line after the row, so "0 50" lands between press and release and row 1 is
    // selected.
    auto result = insertEventLine(lines, 0, "0 50", true, kMacroContentSize);
    EXPECT_EQ(result.selected, 1);
    EXPECT_EQ(lines, (EventList{"00", kPressL, "0 50", kReleaseL}));
    // false puts the line before the row, so the move line becomes row 0.
    result = insertEventLine(lines, 0, moveXLine(0), false, kMacroContentSize);
    EXPECT_EQ(result.selected, 0);
    EXPECT_EQ(lines[1], "3 FB00");
    // Row 7 does not exist in a list of four rows.
    EXPECT_EQ(insertEventLine(lines, 7, "8 00FC", true, kMacroContentSize).status, EditStatus::NoRow);

    EventList fire{"00"};
    // Row -1 is accepted on a list without rows. A 24-byte record holds 21 event bytes, and "0
    // 10200" takes 10 of them.
    EXPECT_EQ(insertEventLine(fire, -1, "0 10200", false, 24).status, EditStatus::Done);
    EXPECT_EQ(insertEventLine(fire, 0, "0 10200", true, 24).status, EditStatus::Done);  // 20 bytes
    const auto before = fire;
    // "0 8" would add 2 bytes to the 20 already held, 22 in all.
    EXPECT_EQ(insertEventLine(fire, 0, "0 8", true, 24).status, EditStatus::TooLong);
    // Replacing one 10-byte pause with a 12-byte one also gives 22.
    EXPECT_EQ(replaceEventLine(fire, 0, "0 12240", 24).status, EditStatus::TooLong);
    EXPECT_EQ(fire, before);
    // A one-byte press in place of row 1 leaves 11 bytes, which fit.
    EXPECT_EQ(replaceEventLine(fire, 1, "1 LeftKey CODE:00A1", 24).status, EditStatus::Done);

    // A repeat count is stored less one, so 10 becomes FD09, and a count of 0 has no line.
    EXPECT_EQ(repeatStartLineForCount(10), "7 FD09");
    EXPECT_EQ(repeatStartLineForCount(0), std::nullopt);
}

TEST(RawAreaFiles, AShortFileCoversOnlyTheStartOfTheArea) {
    // The process id keeps this file name apart from other runs.
    const auto path = std::filesystem::temp_directory_path() / ("kqm-raw-" + std::to_string(::getpid()) + ".bin");
    {
        std::ofstream out(path, std::ios::binary);
        out << "ABC";
    }
    std::array<std::uint8_t, 8> area{};
    area.fill(0x11);
    // The bytes the file lacks keep their 0x11.
    const auto read = readRawAreaFile(path, area);
    EXPECT_TRUE(read.result.ok());
    EXPECT_EQ(read.bytesRead, 3U);
    EXPECT_EQ(area, (std::array<std::uint8_t, 8>{'A', 'B', 'C', 0x11, 0x11, 0x11, 0x11, 0x11}));
    std::filesystem::remove(path);
    // Reading a missing file fails and leaves the area as the previous read left it.
    EXPECT_FALSE(readRawAreaFile(path, area).result.ok());
    EXPECT_EQ(area[0], 'A');
}

// What goes to the mouse is always a whole area: a short file would leave stale bytes behind its end.
TEST(RawAreaFiles, OnlyAWholeAreaIsLoaded) {
    const auto path = std::filesystem::temp_directory_path() / ("kqm-area-" + std::to_string(::getpid()) + ".bin");
    struct Case {
        std::string bytes;
        RawAreaError error;
        std::array<std::uint8_t, 4> area;
    };
    const std::array<std::uint8_t, 4> before{0x11, 0x11, 0x11, 0x11};
    const std::vector<Case> cases{
        {"ABCD", RawAreaError::None, {'A', 'B', 'C', 'D'}},
        {"ABCDEF", RawAreaError::None, {'A', 'B', 'C', 'D'}},  // the first bytes of a longer file
        {"ABC", RawAreaError::TooShort, before},
        {"", RawAreaError::TooShort, before},
    };
    for (const auto& c : cases) {
        {
            // trunc makes each case's file hold only its own bytes.
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << c.bytes;
        }
        auto area = before;
        const auto load = loadRawArea(path, area);
        EXPECT_EQ(load.error, c.error) << c.bytes;
        EXPECT_EQ(area, c.area) << c.bytes;
        if (c.error == RawAreaError::TooShort) {
            // TooShort reports the file's real size, which is 0 for the empty file.
            EXPECT_EQ(load.fileSize, c.bytes.size());
        }
    }
    std::filesystem::remove(path);
    auto area = before;
    // A missing file gives CannotRead with a detail text, and the area is not touched.
    const auto missing = loadRawArea(path, area);
    EXPECT_EQ(missing.error, RawAreaError::CannotRead);
    EXPECT_FALSE(missing.detail.empty());
    EXPECT_EQ(area, before);
}

}  // namespace
}  // namespace kqm::macros
