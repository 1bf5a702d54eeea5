/*
 * Tests MacroRecorder by feeding it scripted key and mouse-button transitions and comparing the
 * event lines it leaves behind. The play helper builds a recorder over an EventList and sends each
 * transition to key() or button() with that same list. It keeps the selected row of every step
 * that changed the list, and stops at the first step that asks to stop. The cases cover the three
 * pause rules, auto-repeat, the left-button mute, insertion before or after a selected row and the
 * byte margin at capacity. Through encodeEventList, they also check that what a recording leaves
 * fits a record.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <variant>
#include <vector>

#include "macros/MacroCodec.h"
#include "macros/MacroRecorder.h"

namespace kqm::macros {
namespace {

// Virtual-key codes used in the scripts; the expected lines show the names the recorder writes for
// them (A, C, Ctrl).
constexpr std::uint8_t kA = 0x41;
constexpr std::uint8_t kC = 0x43;
constexpr std::uint8_t kCtrl = 0x11;
// Single-bit masks passed to button(). Other bits appear in the tests too: 0x08 and 0x10 come out
// as Forward and Backward, and 0x40 leaves no line.
constexpr std::uint8_t kLeft = 0x01;
constexpr std::uint8_t kRight = 0x02;

/// One transition of a scripted input source.
struct Key {
    // ms is the time of the transition in milliseconds; the recorder derives each pause line from
    // the difference to the previous recorded transition.
    std::uint8_t vk;
    bool down;
    std::uint64_t ms;
};
struct Button {
    std::uint8_t bit;
    bool down;
    std::uint64_t ms;
};
using Transition = std::variant<Key, Button>;

// Result of one play: the final list, the selectedRow of each changing step in order, and whether
// the run ended on a stop request.
struct Played {
    EventList lines;
    std::vector<int> selected;  ///< the row each recorded transition selected
    bool stopped = false;       ///< some transition asked to stop
};

/// Feeds the transitions one by one until the recorder asks to stop.
Played play(const std::vector<Transition>& script, const RecordingSetup& setup = {}, EventList lines = {}) {
    // The recorder is built over the same list it is later handed on every call. `lines` is taken
    // by value, so each play works on its own copy of the caller's macro.
    MacroRecorder recorder(lines, setup);
    Played played;
    for (const auto& t : script) {
        // if constexpr picks key() or button() by the variant alternative's type at compile time;
        // both return RecordStep, so the lambda has a single return type.
        const RecordStep step = std::visit(
            [&](const auto& e) {
                if constexpr (std::is_same_v<std::decay_t<decltype(e)>, Key>) {
                    return recorder.key(lines, e.vk, e.down, e.ms);
                } else {
                    return recorder.button(lines, e.bit, e.down, e.ms);
                }
            },
            t);
        // Only steps that changed the list push a row, so selected.back() is the row chosen by the
        // last recorded transition.
        if (step.changed) played.selected.push_back(step.selectedRow);
        // Stopping here means no transition is fed after the recorder asks to stop; the capacity
        // tests rely on `stopped` to show that the recorder ended on its own.
        if (step.stop) {
            played.stopped = true;
            break;
        }
    }
    played.lines = std::move(lines);
    return played;
}

// Under the recorded rule, a pause is measured from the last recorded transition. Auto-repeated
// presses add nothing: 0 to 1000 ms gives "0 1000", not 467. A 15000 ms gap is capped at one "0
// 10200" line. Equal times still give "0 0". The default rule writes the configured 50 ms,
// whatever the real gap was (900 or 3100), and writes none before the first key. The first
// expected line changes with the rule and the default delay.
TEST(MacroRecorder, KeysUnderEachPauseRule) {
    struct Case {
        const char* name;
        RecordingSetup setup;
        std::vector<Transition> script;
        EventList expected;
    };
    const std::vector<Case> cases{
        {"recorded gap",
         {},
         {Key{kA, true, 1000}, Key{kA, false, 1120}},
         {"10", "1 A CODE:8204", "0 120", "2 A CODE:0204"}},
        {"auto-repeat records one press",
         {},
         {Key{kA, true, 0}, Key{kA, true, 500}, Key{kA, true, 533}, Key{kA, false, 1000}},
         {"10", "1 A CODE:8204", "0 1000", "2 A CODE:0204"}},
        {"a key pressed while another is held keeps its press",
         {},
         {Key{kCtrl, true, 0}, Key{kC, true, 100}, Key{kC, false, 180}, Key{kCtrl, false, 250}},
         {"10", "1 Ctrl CODE:8101", "0 100", "1 C CODE:8206", "0 80", "2 C CODE:0206", "0 70", "2 Ctrl CODE:0101"}},
        {"15 s between keys is one line of 10200 ms",
         {},
         {Key{kA, true, 0}, Key{kA, false, 15000}},
         {"10", "1 A CODE:8204", "0 10200", "2 A CODE:0204"}},
        {"no gap is a pause of 0 ms",
         {},
         {Key{kA, true, 7}, Key{kA, false, 7}},
         {"10", "1 A CODE:8204", "0 0", "2 A CODE:0204"}},
        {"default delay before every key but the first",
         {PauseRule::Default, 50},
         {Key{kA, true, 0}, Key{kA, false, 900}, Key{kC, true, 4000}},
         {"0150", "1 A CODE:8204", "0 50", "2 A CODE:0204", "0 50", "1 C CODE:8206"}},
        {"no delay",
         {PauseRule::None},
         {Key{kA, true, 0}, Key{kA, false, 900}},
         {"00", "1 A CODE:8204", "2 A CODE:0204"}},
        {"keys the table does not name are ignored", {}, {Key{0xFF, true, 0}, Key{0x00, true, 5}}, {}},
    };
    for (const auto& c : cases) {
        // Names the failing case in the gtest output, since all cases share one loop.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(play(c.script, c.setup).lines, c.expected);
    }
}

TEST(MacroRecorder, MouseButtonsSplitLongPausesAndSkipEmptyOnes) {
    // The buttons split long pauses. 100 to 15100 is 15000 ms, capped at 10200 and written as five
    // "0 2040" lines. Unlike keys, a 0 ms gap between button transitions writes no pause line. A
    // release is recorded even without a recorded press, as the Backward line shows.
    const auto played = play({Button{kLeft, true, 100}, Button{kLeft, false, 100}, Button{kRight, true, 15100},
                              Button{0x08, true, 15150}, Button{0x10, false, 15150}, Button{0x40, true, 15200}});
    EXPECT_EQ(played.lines,
              (EventList{"10", "1 LeftKey CODE:00A1", "2 LeftKey CODE:0021", "0 2040", "0 2040", "0 2040", "0 2040",
                         "0 2040", "1 RightKey CODE:00A2", "0 50", "1 Forward CODE:00A8", "2 Backward CODE:0030"}));

    // Under the default rule with a delay of 0, no pause line is written between the press and the
    // release.
    const auto byDefault = play({Button{kLeft, true, 0}, Button{kLeft, false, 10}}, {PauseRule::Default, 0});
    EXPECT_EQ(byDefault.lines, (EventList{"010", "1 LeftKey CODE:00A1", "2 LeftKey CODE:0021"}));
}

// Muted left-button transitions report changed false and do not move the pause clock: the right
// press at 100 is timed from the key at 0, which gives "0 100" rather than 10.
TEST(MacroRecorder, TheRecordButtonsOwnClicksAreNotRecorded) {
    EventList lines;
    MacroRecorder recorder(lines, {});
    (void)recorder.key(lines, kA, true, 0);
    recorder.setLeftButtonMuted(true);
    EXPECT_FALSE(recorder.button(lines, kLeft, true, 40).changed);
    EXPECT_FALSE(recorder.button(lines, kLeft, false, 90).changed);
    EXPECT_TRUE(recorder.button(lines, kRight, true, 100).changed);  // only the left button is muted
    EXPECT_EQ(lines, (EventList{"10", "1 A CODE:8204", "0 100", "1 RightKey CODE:00A2"}));
}

// The selected row counts events after the first line. With row 1 ("0 48"), Before inserts ahead
// of it, and the row moves to 4 after three inserted events. After inserts behind it, and row 4 is
// then the last inserted event. No pause line joins the new events to the old ones.
TEST(MacroRecorder, InsertRecordingKeepsTheOrderBeforeOrAfterTheSelectedRow) {
    const EventList macro{"10", "1 LeftKey CODE:00A1", "0 48", "2 LeftKey CODE:0021"};
    const std::vector<Transition> keys{Key{kA, true, 0}, Key{kA, false, 30}};

    auto before = play(keys, {PauseRule::Recorded, 50, RecordPlace::Before, 1}, macro);
    EXPECT_EQ(before.lines, (EventList{"10", "1 LeftKey CODE:00A1", "1 A CODE:8204", "0 30", "2 A CODE:0204", "0 48",
                                       "2 LeftKey CODE:0021"}));
    EXPECT_EQ(before.selected.back(), 4);  // the selected event, moved down by three rows

    auto after = play(keys, {PauseRule::Recorded, 50, RecordPlace::After, 1}, macro);
    EXPECT_EQ(after.lines, (EventList{"10", "1 LeftKey CODE:00A1", "0 48", "1 A CODE:8204", "0 30", "2 A CODE:0204",
                                      "2 LeftKey CODE:0021"}));
    EXPECT_EQ(after.selected.back(), 4);  // the last inserted line
}

// The byte counts follow from the numbers. Under the recorded rule, 52 releases take 52×2 bytes
// plus 51 pauses of "0 0" at 2 bytes each, which is 206 bytes. With 53 releases it is 106+104 =
// 210 bytes. A press of C is taken below 210 bytes (recorded rule) or below 216 bytes (no delay).
// At those values it is refused, and the recorder asks to stop and reports full().
TEST(MacroRecorder, APressNeedsItsMarginBelowTheCapacity) {
    struct Case {
        const char* name;
        PauseRule rule;
        int releases;  ///< releases of A 0 ms apart recorded first: 2 bytes each, and 2 for each pause
        std::size_t bytesBefore;
        bool recorded;
    };
    const std::vector<Case> cases{
        {"no delay: below 216", PauseRule::None, 107, 214, true},
        {"no delay: at 216", PauseRule::None, 108, 216, false},
        {"recorded delay: below 210", PauseRule::Recorded, 52, 206, true},
        {"recorded delay: at 210", PauseRule::Recorded, 53, 210, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EventList lines;
        MacroRecorder recorder(lines, {c.rule});
        for (int i = 0; i < c.releases; ++i) (void)recorder.key(lines, kA, false, 0);
        ASSERT_EQ(recorder.byteCount(), c.bytesBefore);
        const auto step = recorder.key(lines, kC, true, 0);
        EXPECT_EQ(step.changed, c.recorded);
        EXPECT_EQ(step.stop, !c.recorded);
        EXPECT_EQ(recorder.full(), !c.recorded);
    }
}

// A fixed seed keeps the random scripts repeatable. In each of 150 runs, 400 transitions must be
// enough for the recorder to ask to stop, and the leftover list must encode with at most one byte
// more than kCapacity.
TEST(MacroRecorder, WhatARecordingLeavesAlwaysFitsTheMacro) {
    // Random keys, buttons and gaps under every rule: the recording stops by itself, and what it left
    // encodes into the 224-byte record.
    std::mt19937 random(2710);
    for (const PauseRule rule : {PauseRule::Recorded, PauseRule::Default, PauseRule::None}) {
        for (int round = 0; round < 50; ++round) {
            std::vector<Transition> script;
            std::uint64_t now = 0;
            for (int i = 0; i < 400; ++i) {
                // About one gap in three is 0 ms, which exercises the paths that write no pause
                // line or a "0 0" line.
                now += random() % 3 == 0 ? 0 : random() % 12000;
                const bool down = random() % 2 == 0;
                if (random() % 3 == 0) {
                    script.emplace_back(Button{static_cast<std::uint8_t>(1U << (random() % 5)), down, now});
                } else {
                    script.emplace_back(Key{static_cast<std::uint8_t>(0x41 + random() % 4), down, now});
                }
            }
            // The default delay is drawn from 0 to 2040, the largest pause that pauseLineBytes
            // still counts as one 2-byte line.
            const auto played = play(script, {rule, static_cast<unsigned>(random() % 2041)});
            ASSERT_TRUE(played.stopped);
            MacroContent content{};
            const auto encoded = encodeEventList(played.lines, ReleaseMode::Continue, content);
            ASSERT_TRUE(encoded.ok()) << "rule " << static_cast<int>(rule) << " round " << round;
            EXPECT_LE(encoded.eventBytes, MacroRecorder::kCapacity + 1);
        }
    }
}

TEST(MacroRecorder, ALeftButtonRecordingKeepsWholeClicksInsideASmallRecord) {
    // A 24-byte record holds 21 event bytes. A press is taken only while its release (with one pause pair
    // under a pause rule) still fits, and the recording ends once no further click fits.
    struct Case {
        const char* name;
        PauseRule rule;
        unsigned gapMs;  ///< between successive transitions
        std::size_t eventBytes;
        std::size_t clicks;
    };
    const std::vector<Case> cases{
        {"no delay: ten clicks of two bytes", PauseRule::None, 40, 20, 10},
        {"recorded delay: 1 + 3 per transition", PauseRule::Recorded, 40, 16, 3},
        {"default delay of 3000 ms: two pause pairs each", PauseRule::Default, 40, 16, 2},
        {"no gap, recorded delay: no pause lines, a pair kept free", PauseRule::Recorded, 0, 18, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The third field of the target limits which transitions are taken, as the test name says.
        // The A key and right button at time 0 come ahead of the left-button clicks.
        const RecordTarget small{24, 21, true};
        std::vector<Transition> script{Key{kA, true, 0}, Button{kRight, true, 0}};
        // Left-button transitions alternate press and release, starting with a press at 100 ms and
        // spaced by gapMs. With a gap of 0 they all share one time.
        for (int i = 0; i < 40; ++i) script.emplace_back(Button{kLeft, i % 2 == 0, 100 + c.gapMs * i});
        const auto played = play(script, {c.rule, 3000, RecordPlace::Append, -1, small});
        EXPECT_TRUE(played.stopped);
        std::array<std::uint8_t, 24> record{};
        // Encoding into a 24-byte array proves the recording fits the small record as well as the
        // recorder's own accounting.
        const auto encoded = encodeEventList(played.lines, ReleaseMode::Continue, record);
        ASSERT_TRUE(encoded.ok());
        EXPECT_EQ(encoded.eventBytes, c.eventBytes);
        // Equal press and release counts, together with a final release line, show that no click
        // is left half recorded when the recording stops.
        const auto presses = std::count(played.lines.begin(), played.lines.end(), "1 LeftKey CODE:00A1");
        const auto releases = std::count(played.lines.begin(), played.lines.end(), "2 LeftKey CODE:0021");
        EXPECT_EQ(presses, static_cast<std::ptrdiff_t>(c.clicks));
        EXPECT_EQ(releases, presses);
        EXPECT_EQ(played.lines.back(), "2 LeftKey CODE:0021");
    }
}

TEST(MacroRecorder, PauseLineSizes) {
    // Pauses are counted in steps of up to 2040 ms at 2 bytes each: 2047 is 2040+7, which gives 4
    // bytes, and 10200 is 5×2040, which gives 10 bytes.
    EXPECT_EQ(pauseLineBytes(0), 2U);
    EXPECT_EQ(pauseLineBytes(5), 2U);
    EXPECT_EQ(pauseLineBytes(2040), 2U);
    EXPECT_EQ(pauseLineBytes(2047), 4U);
    EXPECT_EQ(pauseLineBytes(10200), 10U);
}

}  // namespace
}  // namespace kqm::macros
