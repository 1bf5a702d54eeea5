/*
 * Turns key and mouse-button transitions into event lines for the macro being recorded, counting
 * their encoded bytes so the record cannot overflow. key() and button() each build a Pending unit
 * (the pause before the event plus the event line), check it against the capacity and hand it to
 * place(). place() puts the unit at the end or next to a moving anchor row, then updates the byte
 * count and the last event time. An event heard on an empty list first adds a delay-mode line. The
 * recorder tracks held keys so that auto-repeat presses are dropped.
 */
#include "macros/MacroRecorder.h"

#include <algorithm>
#include <array>
#include <limits>

#include "keys/KeyTable.h"
#include "macros/MacroCodec.h"
#include "macros/MacroEvents.h"
#include "macros/MacroRecord.h"

namespace kqm::macros {
namespace {

// Each whole 2040 ms of a pause costs one two-byte pair.
constexpr unsigned kPauseStepMs = 2040;
/// A press is recorded only this far below the capacity: room for its pause and its release.
constexpr std::size_t kPressMargin = 10;
// Without pauses, a press only needs room for itself and its release.
constexpr std::size_t kPressMarginWithoutPauses = 4;

/// The keys the macro events carry as modifiers, by their virtual-key code.
struct ModifierKey {
    std::uint8_t virtualKey;
    std::uint8_t bit;
};
// Each of these keys is recorded as a modifier bit line instead of a key line with a name and
// usage.
constexpr std::array<ModifierKey, 5> kModifierKeys{{
    {0x10, 0x02},  // Shift
    {0x11, 0x01},  // Ctrl
    {0x12, 0x04},  // Alt
    {0x5B, 0x08},  // left Windows key
    {0x5C, 0x80},  // right Windows key
}};

std::string keyEventLine(std::uint8_t virtualKey, bool down) {
    for (const auto& modifier : kModifierKeys) {
        if (modifier.virtualKey == virtualKey) return *modifierLine(down, modifier.bit);
    }
    const auto& entry = keys::keyTableEntry(virtualKey);
    return keyLine(down, entry.name, entry.usage);
}

bool ignoredKey(std::uint8_t virtualKey) {
    const auto name = keys::keyTableEntry(virtualKey).name;
    // Virtual key 0 and keys the table names "255" or "None" produce no line.
    return virtualKey == 0x00 || name == "255" || name == "None";
}

}  // namespace

std::size_t pauseLineBytes(unsigned ms) {
    const std::size_t pairs = ms / kPauseStepMs;
    // Example: 5000 ms gives 2 pairs plus a 920 ms rest, so 6 bytes. 4080 ms gives exactly 2
    // pairs, so 4 bytes. 0 ms still takes one pair, so 2 bytes.
    return 2 * (pairs + ((ms % kPauseStepMs > 0 || pairs == 0) ? 1 : 0));
}

MacroRecorder::MacroRecorder(const EventList& lines, const RecordingSetup& setup)
    : setup_(setup),
      bytes_(eventListBytes(lines, std::numeric_limits<std::size_t>::max()).bytes.size()),
      anchor_(setup.anchorRow) {}

void MacroRecorder::addDelayModeLine(EventList& lines) const {
    // Only an empty list gets the line, so it always stays the list's first line.
    if (!lines.empty()) return;
    switch (setup_.rule) {
        case PauseRule::Recorded: lines.push_back(delayModeLine(DelayMode::Recorded)); break;
        case PauseRule::Default: lines.push_back(delayModeLine(DelayMode::Default, setup_.defaultDelayMs)); break;
        case PauseRule::None: lines.push_back(delayModeLine(DelayMode::None)); break;
    }
}

// Example: a 224-byte record allows 221 event bytes, a 24-byte one 21.
bool MacroRecorder::fits(std::size_t more) const { return bytes_ + more <= maxEventBytes(setup_.target.recordSize); }

std::size_t MacroRecorder::releaseReserve() const {
    switch (setup_.rule) {
        // A release byte plus one pause pair. The Default rule splits its delay into 2040 ms
        // pieces, and None needs only the byte.
        case PauseRule::Recorded: return 3;
        case PauseRule::Default: return 1 + 2 * splitPauseLines(setup_.defaultDelayMs).size();
        case PauseRule::None: return 1;
    }
    return 1;
}

MacroRecorder::Pending MacroRecorder::pausesBefore(std::uint64_t timeMs, bool splitPauses) const {
    Pending pending;
    // The first event has no pause before it, and the None rule never makes one.
    if (!lastEventMs_ || setup_.rule == PauseRule::None) return pending;
    // A timestamp earlier than the last one counts as no gap.
    const std::uint64_t gap = timeMs >= *lastEventMs_ ? timeMs - *lastEventMs_ : 0;
    const unsigned ms = setup_.rule == PauseRule::Recorded
                            ? static_cast<unsigned>(std::min<std::uint64_t>(gap, kMaxRecordedPauseMs))
                            : setup_.defaultDelayMs;
    if (splitPauses) {
        // Mouse events: one line per whole 2040 ms and one with the rest, each one FE pair; no line for
        // no gap.
        pending.lines = splitPauseLines(ms);
        pending.bytes = 2 * pending.lines.size();
    } else {
        pending.lines.push_back(pauseLine(ms));
        pending.bytes = pauseLineBytes(ms);
    }
    return pending;
}

RecordStep MacroRecorder::place(EventList& lines, Pending pending, std::uint64_t timeMs) {
    RecordStep step;
    for (auto& line : pending.lines) {
        if (setup_.place == RecordPlace::Append) {
            lines.push_back(std::move(line));
            // Rows here run one below list positions: the last line, at position size - 1, is row
            // size - 2.
            step.selectedRow = static_cast<int>(lines.size()) - 2;
            continue;
        }
        const int at = anchor_ + (setup_.place == RecordPlace::Before ? 1 : 2);
        // The clamp keeps the insert off position 0 and no further than the list's end.
        const auto index = std::clamp<std::ptrdiff_t>(at, 1, static_cast<std::ptrdiff_t>(lines.size()));
        lines.insert(lines.begin() + index, std::move(line));
        // Moving the anchor puts the next line behind this one, so the lines keep the order they
        // happened in.
        ++anchor_;
        step.selectedRow = anchor_;
    }
    step.changed = true;
    bytes_ += pending.bytes;
    lastEventMs_ = timeMs;
    // Stops once the count passes the capacity or not even one more byte would fit the record.
    step.stop = bytes_ > setup_.target.capacity || !fits(1);
    return step;
}

RecordStep MacroRecorder::key(EventList& lines, std::uint8_t virtualKey, bool down, std::uint64_t timeMs) {
    if (setup_.target.leftButtonOnly || ignoredKey(virtualKey)) return {};
    addDelayModeLine(lines);
    // insert() reports false for a key already held, which is the desktop's auto-repeat.
    if (down && !keysDown_.insert(virtualKey).second) return {};  // held: the desktop repeats it
    if (!down) keysDown_.erase(virtualKey);

    const std::size_t margin = setup_.rule == PauseRule::None ? kPressMarginWithoutPauses : kPressMargin;
    const std::size_t capacity = setup_.target.capacity;
    // Example: with capacity 220 and margin 10, a press is taken only while bytes_ is 209 or less;
    // a release only needs bytes_ below 220.
    const bool belowLimit = down ? bytes_ + margin < capacity : bytes_ < capacity;
    Pending pending = pausesBefore(timeMs, false);
    pending.lines.push_back(keyEventLine(virtualKey, down));
    pending.bytes += 2;
    if (!belowLimit || !fits(pending.bytes)) {
        full_ = true;
        // Nothing is placed: the pause and the event go in together or not at all.
        return {false, -1, true};
    }
    return place(lines, std::move(pending), timeMs);
}

RecordStep MacroRecorder::button(EventList& lines, std::uint8_t buttonBit, bool down, std::uint64_t timeMs) {
    const bool left = buttonBit == kMacroButtons[0].bit;
    const auto line = buttonLine(down, buttonBit);
    if (!line || (setup_.target.leftButtonOnly && !left)) return {};
    addDelayModeLine(lines);
    // The delay-mode line is still added before the mute check.
    if (left && leftMuted_) return {};

    Pending pending = pausesBefore(timeMs, true);
    pending.lines.push_back(*line);
    // A button line costs one byte, against two for a key line.
    pending.bytes += 1;
    // Only in left-button-only mode does a press reserve room for its release and its pause.
    const bool wholeClicks = setup_.target.leftButtonOnly;
    // A click's press keeps room for its release.
    if (!fits(pending.bytes + (wholeClicks && down ? releaseReserve() : 0))) {
        full_ = true;
        return {false, -1, true};
    }
    RecordStep step = place(lines, std::move(pending), timeMs);
    // After a release, the recording ends when not even a press without a pause and its release fit.
    if (wholeClicks && !down && !fits(1 + releaseReserve())) step.stop = true;
    return step;
}

}  // namespace kqm::macros
