/*
 * Checks the parameter view of fire macro records. parseFireRecord finds the repeat count, X, Y
 * and pause, along with the byte positions that hold them. The edit functions take typed text,
 * correct it and write one byte plus the checksum at a found position. Alongside run the side
 * tables kept per record: 30-byte tables with three bytes per record, one carrying the release
 * byte and one an RGB colour, and a 20-byte table of Y corrections in two bytes per record.
 * Factory records from three images pin the values, and random bytes check that found positions
 * stay inside the record.
 */
#include <gtest/gtest.h>

#include <random>

#include "FireTestSupport.h"
#include "fire/FireGuns.h"
#include "macros/MacroRecord.h"

namespace kqm::fire {
namespace {

using test::factoryRecord;

TEST(FireRecords, FactoryRecordOneShowsItsParameters) {
    const auto record = factoryRecord(1, 1);
    const auto params = parseFireRecord(record);
    EXPECT_TRUE(params.complete);
    EXPECT_EQ(params.releaseStop, true);
    // The count byte FF parses as 256, one more than the stored value, while the row text shows
    // 255.
    EXPECT_EQ(params.count, 256);
    EXPECT_EQ(params.x, 0);
    EXPECT_EQ(params.y, 4);
    EXPECT_EQ(params.timeMs, 8);
    // Positions index the value bytes, each one after its marker: FF at 3, X 00 at 7, Y 04 at 9
    // and pause 01 at 11.
    EXPECT_EQ(params.positions, (ParamPositions{3, 7, 9, 11}));

    std::array<std::uint8_t, 30> table{};
    // Record 1 owns the first byte of the 30-byte table, and a Stop record sets it to 0x0E.
    syncTableReleaseByte(table, 1, record);
    EXPECT_EQ(table[0], 0x0E);
}

TEST(FireRecords, EveryFactoryRecordHasAValidChecksumAndParses) {
    // Y of records 1 .. 10 in image 1; the other images are only checked to have a Y at all.
    const int yOfImage1[10] = {4, 3, 3, 2, 3, 3, 4, 4, 5, 12};
    for (int image = 1; image <= 3; ++image) {
        for (int r = 1; r <= 10; ++r) {
            const auto record = factoryRecord(image, r);
            EXPECT_TRUE(macros::recordChecksumValid(record)) << image << "/" << r;
            const auto params = parseFireRecord(record);
            EXPECT_TRUE(params.complete);
            EXPECT_EQ(params.count, 256);
            EXPECT_TRUE(params.y.has_value());
            EXPECT_TRUE(params.timeMs.has_value());
            if (image == 1) {
                EXPECT_EQ(params.y, yOfImage1[r - 1]);
            }
        }
    }
    // The records that start with a click take their pause after the Y pull, not the first one.
    const auto shapeB = parseFireRecord(factoryRecord(2, 1));
    // 8 × 0x0C = 96 ms, taken from the pause after the Y pull.
    EXPECT_EQ(shapeB.timeMs, 8 * 0x0C);
    EXPECT_EQ(shapeB.y, 9);
}

TEST(FireRecords, RowEditsCorrectTheTextAndWriteTheByte) {
    // One typed value per case, with the text the field shows afterwards, the byte position it
    // lands on in record 7 and the byte stored.
    struct Case {
        char field;
        const char* typed;
        const char* shown;
        std::size_t position;
        int stored;  // -1: nothing written
    };
    // Count above 256 is cut to 256 and stored as FF, while 0 and empty become 1, stored as 00. A
    // pause of 2047 ms becomes 2040, stored as FF. X is signed and cut to -128 .. 127 (-5 is FB),
    // and a lone minus stays in the field but writes nothing. Y is kept at 0 or above.
    const Case cases[] = {
        {'c', "300", "256", 3, 0xFF},   {'c', "1", "1", 3, 0x00},        {'c', "0", "1", 3, 0x00},
        {'c', "", "1", 3, 0x00},        {'t', "2047", "2040", 11, 0xFF}, {'t', "12", "12", 11, 0x01},
        {'x', "-5", "-5", 7, 0xFB},     {'x', "-", "-", 7, -1},          {'x', "200", "127", 7, 0x7F},
        {'x', "-300", "-128", 7, 0x80}, {'y', "-3", "0", 9, 0x00},       {'y', "10", "10", 9, 0x0A},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh copy of factory record 7, so edits never build on one
        // another.
        auto record = factoryRecord(1, 7);
        const auto original = record;
        const auto at = parseFireRecord(record).positions;
        std::array<std::uint8_t, 20> yOffsets{};
        // A correction of -2 is set for record 7 first, to see which edits reset it.
        setYCorrection(yOffsets, 7, -2);
        RowEdit edit;
        switch (c.field) {
            case 'c': edit = editCount(record, at, c.typed); break;
            case 't': edit = editTime(record, at, c.typed); break;
            case 'x': edit = editX(record, at, c.typed); break;
            default: edit = editY(record, at, c.typed, yOffsets, 7); break;
        }
        EXPECT_EQ(edit.text, c.shown) << c.field << c.typed;
        // written says whether a byte went into the record; a case with -1 expects the record
        // unchanged byte for byte.
        EXPECT_EQ(edit.written, c.stored >= 0) << c.field << c.typed;
        if (c.stored >= 0) {
            EXPECT_EQ(record[c.position], c.stored) << c.field << c.typed;
            // A written byte comes with a rewritten checksum.
            EXPECT_TRUE(macros::recordChecksumValid(record));
        } else {
            EXPECT_EQ(record, original);
        }
        // A Y edit resets the record's correction to 0.
        EXPECT_EQ(yCorrection(yOffsets, 7), c.field == 'y' ? 0 : -2) << c.field << c.typed;
    }
}

TEST(FireRecords, AParameterMissingFromTheRecordIsNeverWritten) {
    // Only a repeat mark (0x09, so count 10) and a click: no X, Y or pause is present.
    FireMacroRecord record{0x01, 0x05, 0xFD, 0x09, 0xA1, 0x21};
    ASSERT_TRUE(macros::writeRecordChecksum(record));
    const auto original = record;
    const auto params = parseFireRecord(record);
    EXPECT_EQ(params.count, 10);
    EXPECT_FALSE(params.x.has_value());
    std::array<std::uint8_t, 20> yOffsets{};
    // An edit on a parameter the record lacks writes nothing; no byte is inserted for it.
    EXPECT_FALSE(editX(record, params.positions, "5").written);
    EXPECT_FALSE(editY(record, params.positions, "5", yOffsets, 1).written);
    EXPECT_FALSE(editTime(record, params.positions, "80").written);
    EXPECT_EQ(record, original);
}

TEST(FireRecords, TheReleaseCheckSetsByteZeroAndTheTableByte) {
    auto record = factoryRecord(1, 10);
    auto table = std::array<std::uint8_t, 30>{};
    table.fill(0x0E);
    // Release off sets byte 0 to 0x00 and record 10's table byte, at 3 × 9 = 27, to 0x0B;
    // switching it on again restores 0x0E.
    setReleaseStop(record, table, 10, false);
    EXPECT_EQ(record[0], 0x00);
    EXPECT_EQ(table[27], 0x0B);  // image 0x09B
    EXPECT_TRUE(macros::recordChecksumValid(record));
    setReleaseStop(record, table, 10, true);
    EXPECT_EQ(table[27], 0x0E);
    // 0x05 maps to no table byte.
    EXPECT_EQ(tableReleaseByte(0x05), std::nullopt);
}

TEST(FireRecords, CorrectionsAreSignedPairsKeptWithinTheYRange) {
    // Record r's correction pair starts at 2 × (r − 1), so record 3 uses bytes 4 and 5.
    std::array<std::uint8_t, 20> yOffsets{};
    yOffsets[4] = 0xFE;
    // 0xFE read as a signed byte is -2.
    EXPECT_EQ(yCorrection(yOffsets, 3), -2);
    const auto edit = editCorrection(yOffsets, 3, 4, "-2");
    EXPECT_TRUE(edit.written);
    EXPECT_EQ(yOffsets[4], 0xFE);
    EXPECT_EQ(yOffsets[5], 0x01);

    // With Y at 100, a typed 50 is cut to 27 so that Y plus correction stays at 127. By the same
    // rule, -100 and -50 give -28, which reaches -128.
    EXPECT_EQ(editCorrection(yOffsets, 3, 100, "50").text, "27");
    EXPECT_EQ(yCorrection(yOffsets, 3), 27);
    // A lone minus writes nothing, and an empty field shows 0.
    EXPECT_EQ(editCorrection(yOffsets, 3, 4, "-").written, false);
    EXPECT_EQ(editCorrection(yOffsets, 3, 4, "").text, "0");
    EXPECT_EQ(limitCorrection(-100, -50), -28);
    // Record 11 is past the ten pairs and is refused.
    EXPECT_EQ(editCorrection(yOffsets, 11, 4, "5").written, false);
}

TEST(FireRecords, GarbledRecordsParseInsideTheRecord) {
    // Fixed seed, 20000 rounds: odd rounds use fully random bytes, while even rounds draw only
    // from the seven marker and click bytes so that markers crowd the record.
    std::mt19937 random(6102);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 20000; ++round) {
        FireMacroRecord record{};
        for (auto& b : record) {
            b = static_cast<std::uint8_t>(byte(random));
            if (round % 2 == 0) b = std::array<std::uint8_t, 7>{0xFD, 0xFB, 0xFA, 0xFE, 0xA1, 0x21, 0xFC}[b % 7];
        }
        const auto params = parseFireRecord(record);
        for (const std::size_t p :
             {params.positions.count, params.positions.x, params.positions.y, params.positions.time}) {
            // Position 0 means not found; a found value never sits below 3, where the release,
            // length and first marker bytes are, nor past the last byte.
            ASSERT_TRUE(p == 0 || (p >= 3 && p < record.size()));
        }
        std::array<std::uint8_t, 20> yOffsets{};
        (void)editCount(record, params.positions, "7");
        (void)editY(record, params.positions, "7", yOffsets, 1);
    }
}

TEST(FireRecords, ColoursAreThreeBytesPerRecord) {
    const auto image = config::factoryImage(1);
    // The colour table sits at 0x0D0 of the image, 30 bytes, three per record.
    const std::span<const std::uint8_t> colours(image.data() + 0x0D0, 30);
    // Record 7 reads bytes 18 .. 20.
    EXPECT_EQ(fireColour(colours, 7), (FireColour{255, 128, 0}));
    std::array<std::uint8_t, 30> edited{};
    setFireColour(edited, 10, {1, 2, 3});
    EXPECT_EQ(edited[27], 1);
    EXPECT_EQ(edited[29], 3);
    setFireColour(edited, 11, {9, 9, 9});
    // Record 11 is outside the table: setting writes nothing and reading gives the default colour.
    EXPECT_EQ(fireColour(edited, 11), FireColour{});
}

TEST(FireGuns, ConfirmationCodesFollowTheLayoutNumbers) {
    // Codes are compared as fixed strings; how the gun, first and last numbers map into them is
    // left to gunCode.
    EXPECT_EQ(gunCode(1, 1, 1), "0C0101");
    EXPECT_EQ(gunCode(5, 2, 3), "0C0505");
    EXPECT_EQ(gunCode(6, 2, 1), "0C0607");
    EXPECT_EQ(gunCode(7, 1, 2), "0C0809");
    EXPECT_EQ(gunCode(7, 1, 9), "0C080A");
    // A gun's name is a language-table key, not text.
    EXPECT_EQ(gun(7).nameKey, "Str606");
}

}  // namespace
}  // namespace kqm::fire
