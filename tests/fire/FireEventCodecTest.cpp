/*
 * Checks the conversion between a 24-byte fire macro record and its event lines in both
 * directions. decodeFireRecord turns a record into lines and a release mode, encodeFireEventList
 * writes lines back with the length byte and checksum, and fireRowText gives each line's shown
 * text. Factory and hand-built records pin exact bytes. A 21-event-byte limit is checked against a
 * refused encoding that leaves the record untouched. A seeded random run drives a MacroRecorder
 * until it stops itself and checks that each such recording encodes.
 */
#include <gtest/gtest.h>

#include <random>

#include "FireTestSupport.h"
#include "fire/FireEventCodec.h"
#include "keys/UsageNames.h"

namespace kqm::fire {
namespace {

using macros::EventList;

TEST(FireEvents, FactoryRecordOneDecodesAndEncodesBack) {
    const auto record = test::factoryRecord(1, 1);
    const auto decoded = decodeFireRecord(record);
    EXPECT_EQ(decoded.status, macros::DecodeStatus::Complete);
    const EventList lines{"00",  "7 FDFF", "1 LeftKey CODE:00A1", "2 LeftKey CODE:0021", "3 FB00", "5 FA04",
                          "0 8", "8 00FC"};
    EXPECT_EQ(decoded.lines, lines);
    const char* rows[] = {"Rep-Start  255", "LeftKey", "LeftKey", "X-Axis  0", "Y-Axis  4", "8 ms", "Rep-Stop"};
    // Row i shows line i + 1: the repeat byte FF is shown as 255, and the pause byte 01 as 8 ms.
    for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(fireRowText(lines[i + 1]), rows[i]);

    FireMacroRecord again;
    // Filled with 0x99 first, so the comparison proves the encoder writes every byte to the end of
    // the record, trailing zeros included, not just the event bytes.
    again.fill(0x99);
    // Stop gives byte 0 the value 0x01, as in the factory record.
    ASSERT_TRUE(encodeFireEventList(lines, macros::ReleaseMode::Stop, again).ok());
    const FireMacroRecord expected{0x01, 0x0C, 0xFD, 0xFF, 0xA1, 0x21, 0xFB, 0x00, 0xFA, 0x04, 0xFE, 0x01, 0xFC, 0xE4};
    EXPECT_EQ(again, expected);
    EXPECT_EQ(again, record);
}

TEST(FireEvents, PausesStayApartAndLineZeroIsAlwaysNoDelay) {
    // Byte 1 is 7: six event bytes, three FE 06 pauses, plus one; the checksum is computed into
    // place before decoding.
    FireMacroRecord record{0x00, 0x07, 0xFE, 0x06, 0xFE, 0x06, 0xFE, 0x06};
    ASSERT_TRUE(macros::writeRecordChecksum(record));
    const auto decoded = decodeFireRecord(record);
    // Each FE 06 stays its own line of 48 ms (6 × 8) rather than being merged, and line zero reads
    // "00" here just as it does for the Stop record above.
    EXPECT_EQ(decoded.lines, (EventList{"00", "0 48", "0 48", "0 48"}));
    // A byte 0 of 0x00 decodes as Continue.
    EXPECT_EQ(decoded.releaseMode, macros::ReleaseMode::Continue);
}

TEST(FireEvents, KeyEventsLeftByAKeyEditSurviveARoundTrip) {
    // Key lines name their key by the usage table's text; whatever that name is, the decoded lines
    // must equal the input, CODE values included.
    const std::string name(keys::usageName(0x1E));
    const EventList lines{"00", "1 " + name + " CODE:821E", "0 16", "2 " + name + " CODE:021E"};
    FireMacroRecord record{};
    ASSERT_TRUE(encodeFireEventList(lines, macros::ReleaseMode::Continue, record).ok());
    EXPECT_EQ(decodeFireRecord(record).lines, lines);
}

TEST(FireEvents, MoreThanTwentyOneEventBytesAreRefused) {
    // The repeat mark takes 2 bytes, and each of the nine alternating click halves adds one.
    EventList lines{"00", "7 FD09"};
    for (int i = 0; i < 9; ++i) lines.emplace_back(i % 2 == 0 ? "1 LeftKey CODE:00A1" : "2 LeftKey CODE:0021");
    // 10000 ms is 1250 steps of 8 ms; a pause byte holds at most 255 steps (2040 ms), so four full
    // pauses carry 1020 steps and a fifth carries the remaining 230.
    lines.emplace_back("0 10000");  // 4 pairs and a rest: 10 bytes, 21 in all
    // The target starts as a full factory record, so a refused encoding can be told apart from one
    // that wrote something.
    FireMacroRecord record = test::factoryRecord(1, 2);
    ASSERT_TRUE(encodeFireEventList(lines, macros::ReleaseMode::Stop, record).ok());
    // 21 event bytes plus one: the most a 24-byte record holds once byte 0, byte 1 and the
    // checksum are taken out.
    EXPECT_EQ(record[1], 22);
    EXPECT_TRUE(macros::recordChecksumValid(record));

    const auto full = record;
    // One more byte makes 22 event bytes.
    lines.emplace_back("8 00FC");
    const auto refused = encodeFireEventList(lines, macros::ReleaseMode::Stop, record);
    EXPECT_EQ(refused.status, macros::EncodeStatus::TooLong);
    // A refused encoding leaves the record exactly as it was, checksum included.
    EXPECT_EQ(record, full);
}

TEST(FireEvents, AFireRecordingStopsByItselfAndAlwaysEncodes) {
    // Random left-button transitions and gaps under every rule: the recording ends when the record is
    // full, and what it left encodes into the 24-byte record.
    std::mt19937 random(2710);
    // Each pause rule gets 100 rounds from the same seeded generator, so a failure repeats from
    // run to run.
    for (const auto rule : {macros::PauseRule::Recorded, macros::PauseRule::Default, macros::PauseRule::None}) {
        for (int round = 0; round < 100; ++round) {
            macros::EventList lines;
            // The second setting is drawn anew from 0 .. 2040 for each round.
            macros::MacroRecorder recorder(lines, {rule, static_cast<unsigned>(random() % 2041),
                                                   macros::RecordPlace::Append, -1, kFireRecordTarget});
            bool stopped = false;
            std::uint64_t now = 0;
            bool down = true;
            for (int i = 0; i < 200 && !stopped; ++i) {
                // A quarter of the steps add no time, so presses and releases at the same instant
                // are covered; the rest add up to 2999 ms.
                now += random() % 4 == 0 ? 0 : random() % 3000;
                // One transition in five is on button 0x02 rather than the left button; the stop
                // flag ends the loop as soon as the recorder reports it.
                stopped = recorder.button(lines, random() % 5 == 0 ? 0x02 : 0x01, down, now).stop;
                down = !down;
            }
            // 200 transitions must be enough for every rule to fill the record; a round that never
            // stops fails here.
            ASSERT_TRUE(stopped) << "rule " << static_cast<int>(rule) << " round " << round;
            FireMacroRecord record{};
            const auto encoded = encodeFireEventList(lines, macros::ReleaseMode::Continue, record);
            ASSERT_TRUE(encoded.ok()) << "rule " << static_cast<int>(rule) << " round " << round;
            EXPECT_LE(encoded.eventBytes, 21U);
            // Decoding the stored bytes gives back as many lines as were recorded.
            EXPECT_EQ(decodeFireRecord(record).lines.size(), lines.size());
        }
    }
}

}  // namespace
}  // namespace kqm::fire
