/*
 * Reads the fire page's parameters out of a 24-byte fire macro record and writes row edits back
 * into it. It also keeps the checksum, the FireMacroTable release byte and the Y offset pairs in
 * step. parseFireRecord walks the events once and records the record offset of each value in
 * ParamPositions, and the edit functions write through those offsets, so a parse must come before
 * the edits of the record it describes. Each section accessor checks the record number and the
 * span size first. On a bad record number or a short span it writes nothing and reads a zero
 * value.
 */
#include "fire/FireMacroRecord.h"

#include <algorithm>

#include "macros/MacroEvents.h"
#include "macros/MacroRecord.h"
#include "text/NumberRules.h"

namespace kqm::fire {

namespace {

constexpr std::size_t kTableEntrySize = 3;
constexpr std::size_t kYPairSize = 2;
constexpr std::size_t kColourSize = 3;
// A pause byte counts 8 ms steps: a stored 50 reads as 400 ms.
constexpr int kPauseUnitMs = 8;

// Reads the byte as two's complement: 0x7F gives 127, 0x80 gives -128 and 0xFB gives -5.
int signedByte(std::uint8_t b) { return b <= 0x7F ? b : b - 256; }

bool validRecordNumber(int r) { return r >= 1 && r <= static_cast<int>(kFireRecordCount); }

// Writes `value` at a parsed position and refreshes the checksum; false without a position.
bool writeAt(FireMacroRecord& record, std::size_t position, std::uint8_t value) {
    // Refuses positions ahead of the event bytes or past the record, and the checksum is rewritten
    // only after a byte has actually changed.
    if (position < macros::kFirstEventByte || position >= record.size()) return false;
    record[position] = value;
    writeFireChecksum(record);
    return true;
}

}  // namespace

FireParams parseFireRecord(const FireMacroRecord& record) {
    FireParams out;
    if (record[0] == 0x00) out.releaseStop = false;
    if (record[0] == 0x01) out.releaseStop = true;
    const auto events = macros::recordEvents(record);
    // Set by a Y move so that only the first pause after it is taken as the fire time; other
    // pauses are stepped over.
    bool pauseFollowsY = false;
    std::size_t i = 0;
    while (i < events.size()) {
        const auto code = macros::findEventCode(events[i]);
        // An unknown byte, or a two-byte event whose value byte would lie past the events, ends
        // the walk and marks the result incomplete; values found before it are kept.
        if (!code || (code->length == 2 && i + 1 >= events.size())) {
            out.complete = false;
            break;
        }
        const std::size_t valueAt = i + 1 + macros::kFirstEventByte;  // record offset of the second byte
        const std::uint8_t value = code->length == 2 ? events[i + 1] : 0;
        switch (code->type) {
            case macros::EventType::RepeatStart:
                // The stored byte is count - 1, so 0 reads as 1 and 255 reads as 256; a later
                // repeat start overwrites an earlier one.
                out.count = value + 1;
                out.positions.count = valueAt;
                break;
            case macros::EventType::MoveX:
                out.x = signedByte(value);
                out.positions.x = valueAt;
                break;
            case macros::EventType::MoveY:
                out.y = signedByte(value);
                out.positions.y = valueAt;
                pauseFollowsY = true;
                break;
            case macros::EventType::Pause:
                if (pauseFollowsY) {
                    out.timeMs = kPauseUnitMs * value;
                    out.positions.time = valueAt;
                    pauseFollowsY = false;
                }
                break;
            default: break;
        }
        // Steps over the code and, for a two-byte event, its value too, so a value byte is never
        // read as a code.
        i += code->length;
    }
    return out;
}

std::optional<std::uint8_t> tableReleaseByte(std::uint8_t releaseMode) {
    if (releaseMode == 0x00) return kTableReleaseContinue;
    if (releaseMode == 0x01) return kTableReleaseStop;
    return std::nullopt;
}

void syncTableReleaseByte(std::span<std::uint8_t> table, int record, const FireMacroRecord& recordBytes) {
    // Entries are three bytes with the release byte first, so record 4 uses table byte 9.
    const std::size_t at = static_cast<std::size_t>(record - 1) * kTableEntrySize;
    if (!validRecordNumber(record) || at >= table.size()) return;
    if (const auto b = tableReleaseByte(recordBytes[0])) table[at] = *b;
}

void setReleaseStop(FireMacroRecord& recordBytes, std::span<std::uint8_t> table, int record, bool stop) {
    recordBytes[0] = stop ? 0x01 : 0x00;
    syncTableReleaseByte(table, record, recordBytes);
}

void writeFireChecksum(FireMacroRecord& record) {
    (void)macros::writeRecordChecksum(record);  // a damaged length leaves the record without one, as documented
}

int yCorrection(std::span<const std::uint8_t> yOffsets, int record) {
    // Each record has a two-byte pair: record 3 uses bytes 4 and 5, and only the first byte of the
    // pair is read.
    const std::size_t at = static_cast<std::size_t>(record - 1) * kYPairSize;
    if (!validRecordNumber(record) || at >= yOffsets.size()) return 0;
    return signedByte(yOffsets[at]);
}

void setYCorrection(std::span<std::uint8_t> yOffsets, int record, int value) {
    const std::size_t at = static_cast<std::size_t>(record - 1) * kYPairSize;
    if (!validRecordNumber(record) || at + 1 >= yOffsets.size()) return;
    const auto stored = static_cast<std::uint8_t>(std::clamp(value, -128, 127) & 0xFF);
    yOffsets[at] = stored;
    // The second byte is the complement of the first: -5 is stored as 0xFB followed by 0x04.
    yOffsets[at + 1] = static_cast<std::uint8_t>(0xFF - stored);
}

FireColour fireColour(std::span<const std::uint8_t> colours, int record) {
    const std::size_t at = static_cast<std::size_t>(record - 1) * kColourSize;
    if (!validRecordNumber(record) || at + 2 >= colours.size()) return {};
    return {colours[at], colours[at + 1], colours[at + 2]};
}

void setFireColour(std::span<std::uint8_t> colours, int record, FireColour colour) {
    const std::size_t at = static_cast<std::size_t>(record - 1) * kColourSize;
    if (!validRecordNumber(record) || at + 2 >= colours.size()) return;
    colours[at] = colour.red;
    colours[at + 1] = colour.green;
    colours[at + 2] = colour.blue;
}

int limitCorrection(int y, int correction) {
    // Y 100 with correction 40 sums to 140 and gives 27, so the total is 127; Y -100 with -50
    // gives -28, so the total is -128.
    if (y + correction >= 128) return 127 - y;
    if (y + correction < -128) return -y - 128;
    return correction;
}

RowEdit editCount(FireMacroRecord& record, const ParamPositions& at, std::string_view text) {
    const auto corrected = text::correctNumber(text, text::number_rules::kFireCount);
    // Stores count - 1, the inverse of the parse; when the correction yields no value, the record
    // is left as it is.
    const bool written = corrected.value && writeAt(record, at.count, static_cast<std::uint8_t>(*corrected.value - 1));
    return {corrected.text, written};
}

RowEdit editX(FireMacroRecord& record, const ParamPositions& at, std::string_view text) {
    const auto corrected = text::correctNumber(text, text::number_rules::kSignedByte);
    // Masking keeps the two's complement byte: -3 is stored as 0xFD, which signedByte reads back
    // as -3.
    const bool written = corrected.value && writeAt(record, at.x, static_cast<std::uint8_t>(*corrected.value & 0xFF));
    return {corrected.text, written};
}

RowEdit editY(FireMacroRecord& record, const ParamPositions& at, std::string_view text,
              std::span<std::uint8_t> yOffsets, int recordNumber) {
    const auto corrected = text::correctNumber(text, text::number_rules::kFireY);
    const bool written = corrected.value && writeAt(record, at.y, static_cast<std::uint8_t>(*corrected.value));
    // A new Y voids a correction made against the old one, so the correction is reset only when
    // the Y byte was actually written.
    if (written) setYCorrection(yOffsets, recordNumber, 0);
    return {corrected.text, written};
}

RowEdit editTime(FireMacroRecord& record, const ParamPositions& at, std::string_view text) {
    const auto corrected = text::correctNumber(text, text::number_rules::kPauseMs);
    const bool written =
        corrected.value && writeAt(record, at.time, static_cast<std::uint8_t>(*corrected.value / kPauseUnitMs));
    return {corrected.text, written};
}

RowEdit editCorrection(std::span<std::uint8_t> yOffsets, int recordNumber, int y, std::string_view text) {
    auto corrected = text::correctNumber(text, text::number_rules::kSignedByte);
    if (!corrected.value) return {corrected.text, false};
    const int limited = limitCorrection(y, *corrected.value);
    // When the row's Y forces a smaller correction, the field shows the stored number: Y 100 and a
    // typed 50 become "27".
    if (limited != *corrected.value) corrected.text = std::to_string(limited);
    setYCorrection(yOffsets, recordNumber, limited);
    // Reported as written for any record number 1 .. 10; the record bytes themselves are never
    // touched here.
    return {corrected.text, validRecordNumber(recordNumber)};
}

}  // namespace kqm::fire
