#include "macros/MacroCodec.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include "keys/UsageNames.h"
#include "macros/MacroEvents.h"

namespace kqm::macros {

namespace {

// A pause byte counts 8 ms, so one FE pair holds at most 255 * 8 = 2040 ms.
constexpr unsigned kPauseUnitMs = 8;
constexpr unsigned kPauseStepMs = 2040;  // one FE FF pair
constexpr std::size_t kMaxMergedPauses = 5;
constexpr std::size_t kRememberedPauses = 4;

// Reads exactly two hex digits in either case, for example "F4" gives 0xF4; any other length or
// character gives nothing.
std::optional<std::uint8_t> hexPair(std::string_view digits) {
    if (digits.size() != 2) return std::nullopt;
    unsigned value = 0;
    for (const char c : digits) {
        value *= 16;
        if (c >= '0' && c <= '9')
            value += static_cast<unsigned>(c - '0');
        else if (c >= 'A' && c <= 'F')
            value += static_cast<unsigned>(c - 'A' + 10);
        else if (c >= 'a' && c <= 'f')
            value += static_cast<unsigned>(c - 'a' + 10);
        else
            return std::nullopt;
    }
    return static_cast<std::uint8_t>(value);
}

// The milliseconds of a pause line; not a non-negative decimal number -> 0, huge values saturate.
std::uint64_t pauseMs(std::string_view line) {
    // The text after the kind digit and its blank is read, so "0 48" gives 48, and a bare "0"
    // gives 0.
    const std::string_view digits = line.substr(std::min<std::size_t>(2, line.size()));
    if (digits.empty()) return 0;
    std::uint64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return 0;
        value = std::min<std::uint64_t>(value * 10 + static_cast<unsigned>(c - '0'),
                                        std::numeric_limits<std::uint32_t>::max());
    }
    return value;
}

// Appends the bytes of one line; false when the line cannot be read.
bool appendLineBytes(std::string_view line, std::vector<std::uint8_t>& out, std::size_t limit) {
    const auto kind = lineKind(line);
    if (!kind) return false;
    if (*kind == LineKind::Pause) {
        const std::uint64_t ms = pauseMs(line);
        const std::uint64_t pairs = ms / kPauseStepMs;
        const std::uint64_t rest = ms % kPauseStepMs;
        // Example: 5000 ms makes two FE FF pairs (4080 ms) and a rest of 920 ms stored as FE 115
        // (920 / 8), six bytes in all; 0 ms still makes one pair FE 00, and a rest under 8 ms also
        // gives FE 00.
        const std::uint64_t needed = 2 * (pairs + ((rest > 0 || pairs == 0) ? 1 : 0));
        if (out.size() + needed > limit) {
            out.resize(limit + 1);  // marks "does not fit" without building a huge pause
            return true;
        }
        for (std::uint64_t i = 0; i < pairs; ++i) out.insert(out.end(), {0xFE, 0xFF});
        if (rest > 0 || pairs == 0) out.insert(out.end(), {0xFE, static_cast<std::uint8_t>(rest / kPauseUnitMs)});
        return true;
    }
    if (line.size() < 6) return false;
    // Every other kind takes its bytes from the last four characters: "4 FBF4" gives FB F4, and "8
    // 00FC" gives only FC because a 00 high byte is dropped.
    const std::string_view code = line.substr(line.size() - 4);
    const auto high = hexPair(code.substr(0, 2));
    const auto low = hexPair(code.substr(2, 2));
    if (!high || !low) return false;
    if (*high != 0x00) out.push_back(*high);
    out.push_back(*low);
    return true;
}

}  // namespace

EventBytes eventListBytes(const EventList& lines, std::size_t limit) {
    EventBytes out;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (!appendLineBytes(lines[i], out.bytes, limit)) {
            out.result = {EncodeStatus::BadLine, out.bytes.size(), i};
            out.bytes.clear();
            return out;
        }
        // Checked after each line, so the result names the first line that pushed the total past
        // the limit, and no bytes are kept for a refused list.
        if (out.bytes.size() > limit) {
            out.result = {EncodeStatus::TooLong, out.bytes.size(), i};
            out.bytes.clear();
            return out;
        }
    }
    out.result.eventBytes = out.bytes.size();
    out.result.status = out.bytes.empty() ? EncodeStatus::Empty : EncodeStatus::Encoded;
    return out;
}

EncodeResult encodeEventList(const EventList& lines, ReleaseMode release, std::span<std::uint8_t> record) {
    const EventBytes events = eventListBytes(lines, maxEventBytes(record.size()));
    // The check comes before the record is touched, so a TooLong or BadLine list leaves every byte
    // of it as it was.
    if (!events.result.ok()) return events.result;
    std::fill(record.begin(), record.end(), std::uint8_t{0});
    if (events.bytes.empty()) return events.result;
    record[kReleaseModeByte] = static_cast<std::uint8_t>(release);
    // The length byte counts the events plus one: 10 event bytes store 11.
    record[kLengthByte] = static_cast<std::uint8_t>(events.bytes.size() + 1);
    std::copy(events.bytes.begin(), events.bytes.end(), record.begin() + kFirstEventByte);
    (void)writeRecordChecksum(record);  // the events fit: the checksum byte lies inside the record
    return events.result;
}

bool eventListFits(const EventList& lines, std::size_t recordSize) {
    return eventListBytes(lines, maxEventBytes(recordSize)).result.ok();
}

DecodedMacro decodeRecord(std::span<const std::uint8_t> record, const DecodeOptions& options) {
    DecodedMacro out;
    out.lines.emplace_back("00");
    if (record.empty()) return out;
    if (record[kReleaseModeByte] == 0x00) out.releaseMode = ReleaseMode::Continue;
    if (record[kReleaseModeByte] == 0x01) out.releaseMode = ReleaseMode::Stop;

    const auto events = recordEvents(record);
    std::array<unsigned, kRememberedPauses> pauses{};
    std::size_t pauseCount = 0;
    auto stop = [&](DecodeStatus why, std::size_t at) {
        out.status = why;
        out.stopOffset = at + kFirstEventByte;
    };

    std::size_t a = 0;
    while (a < events.size()) {
        const std::uint8_t first = events[a];
        const auto code = findEventCode(first);
        if (!code) {
            stop(DecodeStatus::UnknownEvent, a);
            break;
        }
        // A two-byte event whose second byte would lie past the events stops the walk instead of
        // reading outside them.
        if (code->length == 2 && a + 1 >= events.size()) {
            stop(DecodeStatus::CutEvent, a);
            break;
        }
        const std::uint8_t second = code->length == 2 ? events[a + 1] : 0;
        std::optional<std::string> line;
        std::size_t step = code->length;
        switch (code->type) {
            case EventType::ButtonPress:
                // The first byte minus the base is the button bit: 0xA4 gives 0x04, MiddleKey.
                line = buttonLine(true, static_cast<std::uint8_t>(first - kButtonPressBase));
                break;
            case EventType::ButtonRelease:
                line = buttonLine(false, static_cast<std::uint8_t>(first - kButtonReleaseBase));
                break;
            case EventType::ModifierPress: line = modifierLine(true, second); break;
            case EventType::ModifierRelease: line = modifierLine(false, second); break;
            case EventType::KeyPress: line = keyLine(true, keys::usageName(second), second); break;
            case EventType::KeyRelease: line = keyLine(false, keys::usageName(second), second); break;
            // Move counts are two's complement: 0xF4 becomes 244 - 256 = -12, while 0x0C stays 12.
            case EventType::MoveX: line = moveXLine(second <= 0x7F ? second : second - 256); break;
            case EventType::MoveY: line = moveYLine(second <= 0x7F ? second : second - 256); break;
            case EventType::RepeatStart: line = repeatStartLine(second); break;
            case EventType::RepeatEnd: line = repeatEndLine(); break;
            case EventType::Pause: {
                unsigned total = kPauseUnitMs * second;
                std::size_t merged = 1;
                // Following FE pairs are folded in while they lie wholly inside the events, five
                // pairs at most: FE FF FE FF FE 115 becomes one "0 5000" line with a step of six
                // bytes.
                while (options.mergePauses && merged < kMaxMergedPauses && a + 2 * merged + 1 < events.size() &&
                       events[a + 2 * merged] == 0xFE) {
                    total += kPauseUnitMs * events[a + 2 * merged + 1];
                    ++merged;
                }
                step = 2 * merged;
                // Only the first four pause lines are remembered for the delay-mode guess; a
                // merged run counts as one.
                if (pauseCount < kRememberedPauses) pauses[pauseCount++] = total;
                line = pauseLine(total);
                break;
            }
        }
        if (!line) {  // a modifier event with no single listed bit
            stop(DecodeStatus::UnknownEvent, a);
            break;
        }
        out.lines.push_back(std::move(*line));
        a += step;
    }

    if (options.delayModeFromPauses) {
        // Slots that were never filled stay 0 and take part in the comparison: no pauses give
        // None, four 48 ms pauses give Default 48, and one 48 ms pause beside three zeros gives
        // Recorded.
        const bool allEqual = std::all_of(pauses.begin(), pauses.end(), [&](unsigned d) { return d == pauses[0]; });
        if (allEqual && pauses[0] == 0) {
            out.delayMode = DelayMode::None;
        } else if (allEqual) {
            out.delayMode = DelayMode::Default;
            out.defaultDelayMs = pauses[0];
        } else {
            out.delayMode = DelayMode::Recorded;
        }
        out.lines[0] = delayModeLine(out.delayMode, out.defaultDelayMs);
    }
    return out;
}

DecodedMacro decodeMacroContent(std::span<const std::uint8_t, kMacroContentSize> content) {
    return decodeRecord(content, DecodeOptions{});
}

}  // namespace kqm::macros
