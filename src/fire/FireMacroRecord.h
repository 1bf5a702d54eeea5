#pragma once
// The ten fire macro records at image 0x500 (24 bytes each, the macro record form cut short), what the
// fire page reads out of them (repeat count, X and Y pull, pause) and how its row edits write them back,
// with the release-mode byte of the FireMacroTable at 0x080 and the Y corrections at 0x0B0.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kqm::fire {

inline constexpr std::size_t kFireRecordSize = 24;
inline constexpr std::size_t kFireRecordCount = 10;

using FireMacroRecord = std::array<std::uint8_t, kFireRecordSize>;
using FireRecords = std::array<FireMacroRecord, kFireRecordCount>;

/// FireMacroTable entry byte 0 by the record's release mode.
inline constexpr std::uint8_t kTableReleaseStop = 0x0E;
inline constexpr std::uint8_t kTableReleaseContinue = 0x0B;

/// Where the last parse found a record's parameters; 0 = the record has no such parameter.
struct ParamPositions {
    std::size_t count = 0;
    std::size_t x = 0;
    std::size_t y = 0;
    std::size_t time = 0;
    friend bool operator==(const ParamPositions&, const ParamPositions&) = default;
};

/// What the fire page shows for one record. A parameter the record lacks stays empty (the edit keeps "0").
struct FireParams {
    std::optional<bool> releaseStop;  ///< nothing when byte 0 is neither 0x00 nor 0x01
    std::optional<int> count;         ///< repeat count, 1 .. 256
    std::optional<int> x;             ///< -128 .. 127
    std::optional<int> y;             ///< -128 .. 127
    std::optional<int> timeMs;        ///< 8 x the pause that follows the Y pull
    ParamPositions positions;
    bool complete = true;  ///< false when the walk stopped at a byte it could not read
};

/// Walks the record's events (bounded by the record) for FD n, FB x, FA y and the FE after FA; other
/// known events are stepped over, an unknown byte ends the walk.
[[nodiscard]] FireParams parseFireRecord(const FireMacroRecord& record);

/// The table byte for a release mode: 0x0E stop, 0x0B continue, nothing for other values.
[[nodiscard]] std::optional<std::uint8_t> tableReleaseByte(std::uint8_t releaseMode);

/// The FireMacroTable (30 bytes from 0x080) byte 0 of record r = 1 .. 10, set from the record's release
/// mode as a parse does; other release values leave it.
void syncTableReleaseByte(std::span<std::uint8_t> table, int record, const FireMacroRecord& recordBytes);

/// The release check of a row: byte 0 becomes 1 (on) or 0 (off) and the table byte 0x0E or 0x0B. The
/// record checksum does not cover byte 0.
void setReleaseStop(FireMacroRecord& recordBytes, std::span<std::uint8_t> table, int record, bool stop);

/// Recomputes the checksum at byte L + 1 (nothing when a damaged L leaves no room for it).
void writeFireChecksum(FireMacroRecord& record);

/// The Y correction of record r = 1 .. 10 as a signed number (the Y offsets section, 20 bytes from 0x0B0).
[[nodiscard]] int yCorrection(std::span<const std::uint8_t> yOffsets, int record);
/// Stores a correction as the pair (value, 0xFF - value).
void setYCorrection(std::span<std::uint8_t> yOffsets, int record, int value);
/// Keeps Y + correction inside -128 .. 127: a sum of 128 or more gives 127 - Y, one below -128 gives -Y - 128.
[[nodiscard]] int limitCorrection(int y, int correction);

/// The indicator colour of record r = 1 .. 10 in the colour section (30 bytes from 0x0D0): R, G, B.
struct FireColour {
    std::uint8_t red = 0, green = 0, blue = 0;
    friend bool operator==(const FireColour&, const FireColour&) = default;
};
[[nodiscard]] FireColour fireColour(std::span<const std::uint8_t> colours, int record);
void setFireColour(std::span<std::uint8_t> colours, int record, FireColour colour);

/// The result of one row edit: the field's corrected text, and whether the record changed.
struct RowEdit {
    std::string text;
    bool written = false;
};

RowEdit editCount(FireMacroRecord& record, const ParamPositions& at, std::string_view text);
RowEdit editX(FireMacroRecord& record, const ParamPositions& at, std::string_view text);
/// Writes Y and, when written, resets record r's Y correction to 0.
RowEdit editY(FireMacroRecord& record, const ParamPositions& at, std::string_view text,
              std::span<std::uint8_t> yOffsets, int recordNumber);
RowEdit editTime(FireMacroRecord& record, const ParamPositions& at, std::string_view text);
/// The correction field (set to "0" by a Y edit): corrected by its rule and by the row's Y, then stored.
RowEdit editCorrection(std::span<std::uint8_t> yOffsets, int recordNumber, int y, std::string_view text);

}  // namespace kqm::fire
