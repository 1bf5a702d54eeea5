#pragma once
// Turning an event list into a macro record and a record back into an event list. The same rules serve
// the 224-byte macros and the 24-byte fire macros; the record's size sets the room for events.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "macros/EventLines.h"
#include "macros/MacroRecord.h"

namespace kqm::macros {

enum class EncodeStatus {
    Encoded,  ///< the record holds the events
    Empty,    ///< no event bytes: the record is all zero
    TooLong,  ///< the events would not fit the record; the record was left as it was
    BadLine,  ///< an event line cannot be read; the record was left as it was
};

struct [[nodiscard]] EncodeResult {
    EncodeStatus status = EncodeStatus::Encoded;
    std::size_t eventBytes = 0;  ///< bytes the events need (for TooLong: at least this many)
    std::size_t line = 0;        ///< the offending line (BadLine) or the first line that did not fit (TooLong)
    [[nodiscard]] bool ok() const { return status == EncodeStatus::Encoded || status == EncodeStatus::Empty; }
};

/// The event bytes of lines 1 .. n, at most `limit` of them. Pauses become FE FF pairs for each whole
/// 2040 ms and FE (rest div 8) for a rest above 0 or when no pair was made; a pause text that is not a
/// non-negative number counts as 0 ms.
struct EventBytes {
    std::vector<std::uint8_t> bytes;
    EncodeResult result;
};
[[nodiscard]] EventBytes eventListBytes(const EventList& lines, std::size_t limit);

/// Encodes the lines into `record` (any record size: 224 for a macro, 24 for a fire macro): release
/// mode, L = events + 1, the events, the checksum, zeros. No event bytes give an all-zero record. A list
/// that does not fit or has an unreadable line is refused as a whole and the record keeps its bytes.
EncodeResult encodeEventList(const EventList& lines, ReleaseMode release, std::span<std::uint8_t> record);

/// True when the lines would encode into a record of `recordSize` bytes (used to refuse an insertion).
[[nodiscard]] bool eventListFits(const EventList& lines, std::size_t recordSize);

enum class DecodeStatus {
    Complete,      ///< every event byte was read
    UnknownEvent,  ///< stopped at a byte that starts no event known here (damaged data)
    CutEvent,      ///< stopped at a two-byte event whose second byte lies past the events
};

struct DecodeOptions {
    bool mergePauses = true;          ///< up to five consecutive pauses make one line
    bool delayModeFromPauses = true;  ///< rebuild line 0 from the first four pauses, else "00"
};

struct DecodedMacro {
    EventList lines;                         ///< line 0 is the delay-mode line
    std::optional<ReleaseMode> releaseMode;  ///< nothing when byte 0 is neither 0x00 nor 0x01
    DelayMode delayMode = DelayMode::None;
    unsigned defaultDelayMs = 0;  ///< for DelayMode::Default
    DecodeStatus status = DecodeStatus::Complete;
    std::size_t stopOffset = 0;  ///< record offset where decoding stopped, when not Complete
};

/// Decodes any bytes into a defined result: the walk stays inside the record, every step moves on,
/// and decoding stops at the first byte it cannot read.
[[nodiscard]] DecodedMacro decodeRecord(std::span<const std::uint8_t> record, const DecodeOptions& options);

/// A 224-byte macro with merged pauses and the delay mode taken from them.
[[nodiscard]] DecodedMacro decodeMacroContent(std::span<const std::uint8_t, kMacroContentSize> content);

}  // namespace kqm::macros
