#pragma once
// The 202-byte working buffer of the seven parameter sections, taken from the image after every read
// or restore and folded back into it before every write.

#include <array>
#include <cstdint>
#include <span>

#include "config/DeviceImage.h"
#include "config/Sections.h"

namespace kqm::config {

class DataBuf {
public:
    DataBuf() { bytes_.fill(0xFF); }

    [[nodiscard]] std::span<std::uint8_t> section(SectionId id) {
        const auto& info = sectionInfo(id);
        return std::span<std::uint8_t>(bytes_).subspan(info.dataBufOffset, info.size);
    }
    [[nodiscard]] std::span<const std::uint8_t> section(SectionId id) const {
        const auto& info = sectionInfo(id);
        return std::span<const std::uint8_t>(bytes_).subspan(info.dataBufOffset, info.size);
    }

    /// The byte that lives at an image offset inside one of the sections.
    [[nodiscard]] std::uint8_t& at(std::size_t imageOffset);
    [[nodiscard]] std::uint8_t at(std::size_t imageOffset) const;

    [[nodiscard]] std::span<std::uint8_t, kDataBufSize> bytes() { return bytes_; }
    [[nodiscard]] std::span<const std::uint8_t, kDataBufSize> bytes() const { return bytes_; }

    /// Copies the seven sections from the image, checking and repairing each as it arrives.
    SectionRepairs loadFromImage(const DeviceImage& image);

    /// Copies one section into the image as it stands (no checksum written).
    void copySectionToImage(SectionId id, DeviceImage& image) const;

    /// Writes the three checksums and copies every section into the image.
    void storeToImage(DeviceImage& image);

    /// Fills every section with its built-in defaults (checksums included).
    void fillAllDefaults();

    friend bool operator==(const DataBuf&, const DataBuf&) = default;

private:
    std::array<std::uint8_t, kDataBufSize> bytes_{};
};

/// Test, set and clear bit n (0..7) of a byte.
[[nodiscard]] constexpr bool testBit(std::uint8_t value, unsigned bit) { return ((value >> bit) & 1U) != 0; }
constexpr void setBit(std::uint8_t& value, unsigned bit) { value = static_cast<std::uint8_t>(value | (1U << bit)); }
constexpr void clearBit(std::uint8_t& value, unsigned bit) { value = static_cast<std::uint8_t>(value & ~(1U << bit)); }

}  // namespace kqm::config
