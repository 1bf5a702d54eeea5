/*
 * Checks the coding between macro content bytes and the text lines the editor shows. A record
 * holds the release mode in byte 0 and a length L in byte 1 that counts the event bytes plus the
 * checksum. The events follow, with the checksum at index 1 + L. decodeMacroContent turns a record
 * into a header line for the delay mode plus one line per event, encodeEventList turns lines back
 * into a record, and rowText gives the short text of one line. A failed encode leaves the record
 * untouched, and decoding stops at a damaged event but keeps the lines before it.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "keys/UsageNames.h"
#include "macros/DefaultMacroLibrary.h"
#include "macros/MacroCodec.h"

namespace kqm::macros {
namespace {

// The event bytes a list of lines encodes to (checked for success).
std::vector<std::uint8_t> encodeEvents(const EventList& lines) {
    MacroContent content{};
    const auto result = encodeEventList(lines, ReleaseMode::Continue, content);
    EXPECT_EQ(result.status, EncodeStatus::Encoded);
    // L counts the checksum too, so the events end at index 1 + L, just before it.
    return {content.begin() + 2, content.begin() + 1 + content[1]};
}

MacroContent recordOf(ReleaseMode release, const std::vector<std::uint8_t>& events) {
    MacroContent c{};
    c[0] = static_cast<std::uint8_t>(release);
    c[1] = static_cast<std::uint8_t>(events.size() + 1);
    std::copy(events.begin(), events.end(), c.begin() + 2);
    // writeRecordChecksum fills in the checksum for the L just set.
    EXPECT_TRUE(writeRecordChecksum(c));
    return c;
}

TEST(MacroCodec, RepeatedClickExampleDecodesToItsLinesAndRows) {
    // L is 9 events + 1 = 10, and the checksum sits at index 11.
    const MacroContent content = recordOf(ReleaseMode::Stop, {0xFD, 0x04, 0xA1, 0xFE, 0x06, 0x21, 0xFA, 0x02, 0xFC});
    EXPECT_EQ(content[1], 10);
    EXPECT_EQ(content[11], 0x93);

    const auto decoded = decodeMacroContent(content);
    EXPECT_EQ(decoded.status, DecodeStatus::Complete);
    EXPECT_EQ(decoded.releaseMode, ReleaseMode::Stop);
    EXPECT_EQ(decoded.delayMode, DelayMode::Recorded);
    // FD04 is a repeat start shown as 5, FE06 a 48 ms pause, FA02 a Y move of 2, and FC the repeat
    // stop. A single pause gives the recorded header "10".
    const EventList expected{"10", "7 FD04", "1 LeftKey CODE:00A1", "0 48", "2 LeftKey CODE:0021", "5 FA02", "8 00FC"};
    EXPECT_EQ(decoded.lines, expected);

    const std::vector<std::string> rows{"Rep-Start  5", "LeftKey", "48 ms", "LeftKey", "Y-Axis  2", "Rep-Stop"};
    // lines[0] is the header, so row i shows line i + 1.
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rowText(decoded.lines[i + 1]), rows[i]) << i;
}

TEST(MacroCodec, EveryDefaultMacroDecodesAndEncodesBackToItsBytes) {
    const auto library = defaultMacroLibrary();
    for (int i = 0; i < static_cast<int>(kDefaultMacroCount); ++i) {
        const auto& content = library.entry(i).content;
        const auto decoded = decodeMacroContent(content);
        ASSERT_EQ(decoded.status, DecodeStatus::Complete) << i;
        ASSERT_TRUE(decoded.releaseMode.has_value()) << i;
        MacroContent again;
        // Filling with 0xAA first shows whether the encoder writes every byte of the record,
        // including the tail past the checksum.
        again.fill(0xAA);
        ASSERT_TRUE(encodeEventList(decoded.lines, *decoded.releaseMode, again).ok()) << i;
        EXPECT_EQ(again, content) << "macro " << i;
    }
}

TEST(MacroCodec, PauseLinesSplitIntoFullPairsAndARest) {
    struct Case {
        const char* line;
        std::vector<std::uint8_t> bytes;
    };
    // A pause is cut into full pairs of 255 units of 8 ms, which is 2040 ms, plus a rest pair. For
    // 5000 = 2 × 2040 + 920, the rest is 920 / 8 = 115 = 0x73. A rest below 8 ms, text that is not
    // a number, and a negative value each give a zero unit. A pause of exactly 2040 needs no rest
    // pair.
    const Case cases[] = {
        {"0 0", {0xFE, 0x00}},
        {"0 5", {0xFE, 0x00}},
        {"0 50", {0xFE, 0x06}},
        {"0 2040", {0xFE, 0xFF}},
        {"0 2047", {0xFE, 0xFF, 0xFE, 0x00}},
        {"0 5000", {0xFE, 0xFF, 0xFE, 0xFF, 0xFE, 0x73}},
        {"0 abc", {0xFE, 0x00}},
        {"0 -16", {0xFE, 0x00}},
    };
    for (const auto& c : cases) EXPECT_EQ(encodeEvents({"00", c.line}), c.bytes) << c.line;
}

TEST(MacroCodec, LongPausesMergeIntoAtMostFivePairsPerLine) {
    // 10200 = 5 × 2040 fills five full pairs and decodes back to a single line.
    const auto tenTwo = encodeEvents({"10", "0 10200"});
    ASSERT_EQ(tenTwo.size(), 10U);
    for (std::size_t i = 0; i < 10; i += 2) EXPECT_EQ(tenTwo[i] * 256 + tenTwo[i + 1], 0xFEFF);
    EXPECT_EQ(decodeMacroContent(recordOf(ReleaseMode::Continue, tenTwo)).lines, (EventList{"10", "0 10200"}));

    // 12240 is six full pairs; decoding puts five of them on one line and the sixth on the next.
    const auto twelve = encodeEvents({"10", "0 12240"});
    ASSERT_EQ(twelve.size(), 12U);
    EXPECT_EQ(decodeMacroContent(recordOf(ReleaseMode::Continue, twelve)).lines,
              (EventList{"10", "0 10200", "0 2040"}));

    // 50 ms keeps only whole 8 ms units: 6 × 8 = 48.
    EXPECT_EQ(decodeMacroContent(recordOf(ReleaseMode::Continue, encodeEvents({"10", "0 50"}))).lines,
              (EventList{"10", "0 48"}));
}

// The header is "00" when there are no pauses, and "01" followed by the delay when the first four
// pauses are equal. It is "10" in the other cases shown, such as a single pause.
TEST(MacroCodec, DelayModeComesFromTheFirstFourPauses) {
    const auto decodeLines = [](const std::vector<std::uint8_t>& events) {
        return decodeMacroContent(recordOf(ReleaseMode::Continue, events));
    };
    const auto none = decodeLines({0xA1, 0x21});
    EXPECT_EQ(none.lines[0], "00");
    EXPECT_EQ(none.delayMode, DelayMode::None);

    const auto same = decodeLines({0xA1, 0xFE, 0x06, 0x21, 0xFE, 0x06, 0xA1, 0xFE, 0x06, 0x21, 0xFE, 0x06, 0xA2});
    // Four pauses of 6 units, 48 ms each, give the header "0148" and a default of 48.
    EXPECT_EQ(same.lines[0], "0148");
    EXPECT_EQ(same.delayMode, DelayMode::Default);
    EXPECT_EQ(same.defaultDelayMs, 48U);

    // Only the first four count; a single pause is not "all equal" because the missing ones are 0.
    EXPECT_EQ(decodeLines({0xA1, 0xFE, 0x06, 0x21, 0xFE, 0x06, 0xA1, 0xFE, 0x06, 0x21, 0xFE, 0x06, 0xA1, 0xFE, 0x01})
                  .lines[0],
              "0148");
    // One pause against three missing zeros is not all equal, so the delay counts as recorded.
    EXPECT_EQ(decodeLines({0xA1, 0xFE, 0x06, 0x21}).lines[0], "10");
}

TEST(MacroCodec, EventLinesOfEveryKind) {
    struct Case {
        std::vector<std::uint8_t> events;
        std::string line;
        std::string row;
    };
    const std::string a(keys::usageName(0x04));
    // Move bytes are signed: 0xF4 is -12, and a negative move takes kind 4 or 6 instead of 3 or 5.
    // FD00 shows as Rep-Start 1, the byte plus one. A press sets bit 0x80 where the release clears
    // it, both in one-byte keys and in the two-byte 0x81/0x01 and 0x82/0x02 forms.
    const Case cases[] = {
        {{0xFB, 0xF4}, "4 FBF4", "X-Axis  -12"},
        {{0xFB, 0x00}, "3 FB00", "X-Axis  0"},
        {{0xFB, 0x7F}, "3 FB7F", "X-Axis  127"},
        {{0xFA, 0x80}, "6 FA80", "Y-Axis  -128"},
        {{0xFD, 0x00}, "7 FD00", "Rep-Start  1"},
        {{0xA8}, "1 Forward CODE:00A8", "Forward"},
        {{0x30}, "2 Backward CODE:0030", "Backward"},
        {{0x81, 0x01}, "1 Ctrl CODE:8101", "Ctrl"},
        {{0x01, 0x80}, "2 Right Windows CODE:0180", "Right Windows"},
        {{0x82, 0x04}, "1 " + a + " CODE:8204", a},
        {{0x02, 0x04}, "2 " + a + " CODE:0204", a},
    };
    for (const auto& c : cases) {
        const auto decoded = decodeMacroContent(recordOf(ReleaseMode::Continue, c.events));
        ASSERT_EQ(decoded.lines.size(), 2U) << c.line;
        EXPECT_EQ(decoded.lines[1], c.line);
        EXPECT_EQ(rowText(c.line), c.row);
        // Each line must also encode back to the exact bytes it came from.
        EXPECT_EQ(encodeEvents({"00", c.line}), c.events) << c.line;
    }
    EXPECT_EQ(moveXLine(-12), "4 FBF4");
    EXPECT_EQ(moveXLine(0), "3 FB00");
    // 300 lies past the signed byte's range and is clamped to 127, which is 0x7F.
    EXPECT_EQ(moveYLine(300), "5 FA7F");
    EXPECT_EQ(repeatStartLine(4), "7 FD04");
    // StoredByte shows the byte itself, 9, instead of the count 10.
    EXPECT_EQ(rowText("7 FD09", RepeatDisplay::StoredByte), "Rep-Start  9");
}

TEST(MacroCodec, AnEmptyListGivesAnAllZeroRecordWhateverTheReleaseMode) {
    MacroContent content;
    content.fill(0x77);
    // A header alone counts as empty, as does a list without a header, and both zero the whole
    // record.
    EXPECT_EQ(encodeEventList({"10"}, ReleaseMode::Stop, content).status, EncodeStatus::Empty);
    EXPECT_EQ(content, MacroContent{});
    content.fill(0x77);
    EXPECT_EQ(encodeEventList({}, ReleaseMode::Continue, content).status, EncodeStatus::Empty);
    EXPECT_EQ(content, MacroContent{});
}

TEST(MacroCodec, AListThatDoesNotFitIsRefusedAndTheRecordKept) {
    EventList fits{"00"};
    // 221 one-byte events alternate between press and release of LeftKey.
    for (int i = 0; i < 221; ++i) fits.emplace_back(i % 2 == 0 ? "1 LeftKey CODE:00A1" : "2 LeftKey CODE:0021");
    MacroContent content{};
    ASSERT_EQ(encodeEventList(fits, ReleaseMode::Continue, content).status, EncodeStatus::Encoded);
    // L = 221 events + 1.
    EXPECT_EQ(content[1], 222);
    EXPECT_TRUE(recordChecksumValid(content));
    const MacroContent full = content;

    EventList tooLong = fits;
    // A 222nd event byte is one too many. refused.line is that line's index in the list, counting
    // the header.
    tooLong.emplace_back("8 00FC");
    const auto refused = encodeEventList(tooLong, ReleaseMode::Stop, content);
    EXPECT_EQ(refused.status, EncodeStatus::TooLong);
    EXPECT_EQ(refused.line, 222U);
    // The refused encode also leaves the record as the last success wrote it.
    EXPECT_EQ(content, full);
    EXPECT_FALSE(eventListFits(tooLong, kMacroContentSize));
    EXPECT_TRUE(eventListFits(fits, kMacroContentSize));

    // A huge pause is refused without building it.
    EXPECT_EQ(encodeEventList({"10", "0 4000000000"}, ReleaseMode::Stop, content).status, EncodeStatus::TooLong);
    EXPECT_EQ(content, full);

    // The same rule on a 24-byte record: 21 event bytes fit, 22 do not.
    std::vector<std::uint8_t> small(24, 0x55);
    EventList lines{"00"};
    for (int i = 0; i < 21; ++i) lines.emplace_back("1 LeftKey CODE:00A1");
    EXPECT_TRUE(encodeEventList(lines, ReleaseMode::Continue, small).ok());
    EXPECT_EQ(small[1], 22);
    EXPECT_TRUE(recordChecksumValid(small));
    const auto kept = small;
    lines.emplace_back("1 LeftKey CODE:00A1");
    EXPECT_EQ(encodeEventList(lines, ReleaseMode::Continue, small).status, EncodeStatus::TooLong);
    EXPECT_EQ(small, kept);
}

TEST(MacroCodec, UnreadableLinesAreRefused) {
    // The bad lines are, in order: short hex, an unknown kind, a non-hex digit, an empty line, a
    // bare word, and a line without the space after the kind.
    for (const char* bad : {"3 FB", "9 FB00", "1 LeftKey CODE:00G1", "", "x", "1LeftKey"}) {
        MacroContent content{};
        content[0] = 0x42;
        const auto result = encodeEventList({"00", "0 48", bad}, ReleaseMode::Continue, content);
        EXPECT_EQ(result.status, EncodeStatus::BadLine) << bad;
        // Index 2 is the bad line, after the header and the pause, and byte 0 keeps 0x42, so
        // nothing was written.
        EXPECT_EQ(result.line, 2U) << bad;
        EXPECT_EQ(content[0], 0x42) << bad;
    }
}

TEST(MacroCodec, DamagedEventsStopTheDecoding) {
    // 0x55 starts no event; 0x81 with two bits is no single modifier; a two-byte event cut by L.
    const auto unknown = decodeMacroContent(recordOf(ReleaseMode::Continue, {0xA1, 0x55, 0x21}));
    EXPECT_EQ(unknown.status, DecodeStatus::UnknownEvent);
    // 0x55 sits at record index 3, after the release byte, L and 0xA1, and the line decoded before
    // it is kept.
    EXPECT_EQ(unknown.stopOffset, 3U);
    EXPECT_EQ(unknown.lines, (EventList{"00", "1 LeftKey CODE:00A1"}));

    EXPECT_EQ(decodeMacroContent(recordOf(ReleaseMode::Continue, {0x81, 0x03})).status, DecodeStatus::UnknownEvent);
    // 0xFE needs a second byte, but L ends right after it.
    EXPECT_EQ(decodeMacroContent(recordOf(ReleaseMode::Continue, {0xA1, 0xFE})).status, DecodeStatus::CutEvent);

    MacroContent odd{};
    odd[0] = 0x07;  // neither release mode
    EXPECT_FALSE(decodeMacroContent(odd).releaseMode.has_value());

    // A library entry whose length byte is 0x00 or 0xFF holds nothing to show.
    EXPECT_FALSE(recordHasEvents(odd));
    odd[1] = 0xFF;
    EXPECT_FALSE(recordHasEvents(odd));
    odd[1] = 0x02;
    EXPECT_TRUE(recordHasEvents(odd));
}

TEST(MacroCodec, SplitPauseLinesCapAGapAt10200) {
    // A gap is capped at five lines of 2040 ms, 10200 in all, so 15000 loses its rest.
    EXPECT_EQ(splitPauseLines(15000), std::vector<std::string>(5, "0 2040"));
    // 4100 = 2 × 2040 + 20.
    EXPECT_EQ(splitPauseLines(4100), (std::vector<std::string>{"0 2040", "0 2040", "0 20"}));
    EXPECT_TRUE(splitPauseLines(0).empty());
}

TEST(MacroCodec, RecordHexTextCoversReleaseModeToChecksum) {
    const auto content = recordOf(ReleaseMode::Stop, {0xFD, 0x04, 0xA1, 0xFE, 0x06, 0x21, 0xFA, 0x02, 0xFC});
    // 01 is the release mode and 0A the length, followed by the nine event bytes and the checksum
    // 93.
    EXPECT_EQ(recordHexText(content), "010AFD04A1FE0621FA02FC93");
}

// Any bytes decode to a defined result inside the record; whatever decodes encodes back within bounds.
TEST(MacroCodec, GarbledRecordsDecodeWithinBounds) {
    // The fixed seed makes each run draw the same 20000 records.
    std::mt19937 random(2710);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<std::size_t> size(0, 40);
    for (int round = 0; round < 20000; ++round) {
        const bool fullSize = round % 2 == 0;
        // Even rounds use full-size records; odd rounds use 0 to 40 bytes, empty included.
        std::vector<std::uint8_t> record(fullSize ? kMacroContentSize : size(random));
        for (auto& b : record) b = static_cast<std::uint8_t>(byte(random));
        // Bias some records toward event bytes so deep walks happen.
        if (round % 3 == 0) {
            // Every third round maps each byte onto six event bytes so that decoding walks far
            // into the record.
            for (auto& b : record) b = std::array<std::uint8_t, 6>{0xFE, 0xFF, 0xA1, 0x21, 0xFB, 0x81}[b % 6];
        }
        const auto decoded = decodeRecord(record, DecodeOptions{});
        ASSERT_FALSE(decoded.lines.empty());
        // At most the header plus one line per byte.
        ASSERT_LE(decoded.lines.size(), record.size() + 1);
        if (decoded.status != DecodeStatus::Complete) {
            ASSERT_LT(decoded.stopOffset, record.size());
        }
        // rowText must cope with every decoded line; its result is not checked.
        for (const auto& line : decoded.lines) (void)rowText(line);
        // The target has the record's own size, so a list that does not fit must be refused rather
        // than written past the end.
        std::vector<std::uint8_t> again(record.size(), 0xEE);
        const auto encoded = encodeEventList(decoded.lines, ReleaseMode::Continue, again);
        if (encoded.status == EncodeStatus::Encoded) {
            ASSERT_TRUE(recordChecksumValid(again));
        }
    }
}

}  // namespace
}  // namespace kqm::macros
