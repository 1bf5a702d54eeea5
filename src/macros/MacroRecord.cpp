/*
 * Computes, checks and writes a macro record's checksum, and exposes its event bytes and hex text.
 * Every result is bounded by the length byte L at index 1 and by the span's size. coveredEnd is
 * the shared limit: a damaged or oversized L stops at the record's end, so no helper reads or
 * writes outside the span.
 */
#include "macros/MacroRecord.h"

#include <algorithm>

namespace kqm::macros {

namespace {

// Index one past the last byte covered by the checksum (byte L), cut to the record.
std::size_t coveredEnd(std::span<const std::uint8_t> record) {
    if (record.size() <= kLengthByte) return record.size();
    // Example: L = 5 in a 224-byte record ends at 6; L = 255 in a 24-byte fire record ends at 24.
    return std::min<std::size_t>(record[kLengthByte] + 1U, record.size());
}

}  // namespace

std::uint8_t recordChecksum(std::span<const std::uint8_t> record) {
    unsigned sum = 0;
    for (std::size_t i = kLengthByte; i < coveredEnd(record); ++i) sum += record[i];
    // Example: bytes 1 .. L summing to 0x1A3 keep 0xA3, and 0xA3 ^ 0x5A = 0xF9.
    return static_cast<std::uint8_t>((sum & 0xFFU) ^ 0x5AU);
}

bool recordChecksumValid(std::span<const std::uint8_t> record) {
    if (record.size() <= kLengthByte) return false;
    const std::size_t at = record[kLengthByte] + 1U;
    // The checksum slot L + 1 must lie inside the record, so a cut-off length never validates.
    return at < record.size() && record[at] == recordChecksum(record);
}

bool writeRecordChecksum(std::span<std::uint8_t> record) {
    if (record.size() <= kLengthByte) return false;
    const std::size_t at = record[kLengthByte] + 1U;
    if (at >= record.size()) return false;
    record[at] = recordChecksum(record);
    return true;
}

std::span<const std::uint8_t> recordEvents(std::span<const std::uint8_t> record) {
    const std::size_t end = coveredEnd(record);
    // L of 0 or 1 ends at or before byte 2, so the record has no event bytes.
    if (end <= kFirstEventByte) return {};
    return record.subspan(kFirstEventByte, end - kFirstEventByte);
}

bool recordHasEvents(std::span<const std::uint8_t> record) {
    // Only the length byte is looked at; the checksum is not checked here.
    return record.size() > kLengthByte && record[kLengthByte] != 0x00 && record[kLengthByte] != 0xFF;
}

std::string hexByte(std::uint8_t value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    return {kDigits[value >> 4], kDigits[value & 0x0F]};
}

std::string recordHexText(std::span<const std::uint8_t> record) {
    // Includes the checksum byte at L + 1 when it lies inside the record. Example: L = 3 gives
    // bytes 0 .. 4, ten hex digits.
    const std::size_t end = std::min<std::size_t>(coveredEnd(record) + 1, record.size());
    std::string out;
    out.reserve(end * 2);
    for (std::size_t i = 0; i < end; ++i) out += hexByte(record[i]);
    return out;
}

}  // namespace kqm::macros
