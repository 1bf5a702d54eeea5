#pragma once
// The byte form of a macro as the mouse plays it: release mode, length byte L, L - 1 event bytes and a
// checksum, zero-padded to the record's size. Device macros and library macros are 224-byte records;
// fire macros use the same form cut to 24 bytes, so these helpers take a record of any size.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace kqm::macros {

inline constexpr std::size_t kMacroContentSize = 224;

/// One 224-byte macro record (device slot content or library entry content).
using MacroContent = std::array<std::uint8_t, kMacroContentSize>;

/// Byte 0: what the mouse does when the button is released while the macro plays.
enum class ReleaseMode : std::uint8_t {
    Continue = 0x00,  ///< the macro plays on to its end
    Stop = 0x01,      ///< playing stops when the button is released
};

inline constexpr std::size_t kReleaseModeByte = 0;
inline constexpr std::size_t kLengthByte = 1;
inline constexpr std::size_t kFirstEventByte = 2;

/// The most event bytes a record of `recordSize` bytes can hold (221 for a macro, 21 for a fire macro):
/// release mode, length and checksum take three bytes.
[[nodiscard]] constexpr std::size_t maxEventBytes(std::size_t recordSize) {
    return recordSize >= 3 ? recordSize - 3 : 0;
}

/// (sum of bytes 1 .. L) mod 256 XOR 0x5A, where L is byte 1. Bytes beyond the record count as absent.
[[nodiscard]] std::uint8_t recordChecksum(std::span<const std::uint8_t> record);

/// True when byte L + 1 holds the checksum of bytes 1 .. L. A length that leaves no room for the
/// checksum inside the record is never valid.
[[nodiscard]] bool recordChecksumValid(std::span<const std::uint8_t> record);

/// Stores the checksum at byte L + 1; false (nothing written) when L + 1 lies outside the record.
[[nodiscard]] bool writeRecordChecksum(std::span<std::uint8_t> record);

/// The event bytes 2 .. L, cut to what lies inside the record (a damaged L cannot reach past it).
[[nodiscard]] std::span<const std::uint8_t> recordEvents(std::span<const std::uint8_t> record);

/// A library entry or fire record whose byte 1 is 0x00 or 0xFF holds no macro to show.
[[nodiscard]] bool recordHasEvents(std::span<const std::uint8_t> record);

/// Bytes 0 .. L + 1 (cut to the record) as upper-case hex text, two digits per byte, no separators.
[[nodiscard]] std::string recordHexText(std::span<const std::uint8_t> record);

/// Two upper-case hex digits of a byte.
[[nodiscard]] std::string hexByte(std::uint8_t value);

}  // namespace kqm::macros
