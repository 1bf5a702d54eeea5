#pragma once
// The mouse's 2048-byte configuration memory as the editor holds it. Offsets are the mouse's memory
// addresses.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace kqm::config {

inline constexpr std::size_t kImageSize = 2048;

using DeviceImage = std::array<std::uint8_t, kImageSize>;

/// Offsets and sizes of the regions of the image.
namespace image {
inline constexpr std::size_t kParameterA = 0x000, kParameterASize = 48;
inline constexpr std::size_t kParameterB = 0x030, kParameterBSize = 8;
inline constexpr std::size_t kProfile = 0x040, kProfileSize = 55;
inline constexpr std::size_t kFireMacroTable = 0x080, kFireMacroTableSize = 30;
inline constexpr std::size_t kYOffsets = 0x0B0, kYOffsetsSize = 20;
inline constexpr std::size_t kFireColours = 0x0D0, kFireColoursSize = 30;
inline constexpr std::size_t kFireKey = 0x0F0, kFireKeySize = 11;
inline constexpr std::size_t kParameterEnd = 0x100;  ///< the verified part: every parameter section
inline constexpr std::size_t kMacroArea = 0x100, kMacroAreaSize = 1024;
inline constexpr std::size_t kFireMacroArea = 0x500, kFireMacroAreaSize = 256;
inline constexpr std::size_t kFireMacroRecordSize = 24, kFireMacroRecordCount = 10;
inline constexpr std::size_t kReserved = 0x600, kReservedSize = 512;

inline constexpr std::size_t kOfficeKeys = 0x040;  ///< 9 KeyCodes of 3 bytes, office mode
inline constexpr std::size_t kGameKeys = 0x05B;    ///< 9 KeyCodes of 3 bytes, game mode
inline constexpr std::size_t kKeyCount = 9;
inline constexpr std::size_t kStoredVendorId = 0x036;
inline constexpr std::size_t kStoredProductId = 0x037;
inline constexpr std::size_t kFileTypeMark = 0x07F;
inline constexpr std::uint8_t kFileTypeMarkValue = 0x98;
}  // namespace image

}  // namespace kqm::config
