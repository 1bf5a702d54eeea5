#pragma once
// The seven parameter sections of the image, their checksums, complement pairs, repairs and the
// built-in defaults used to repair them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace kqm::config {

/// (sum of the bytes modulo 256) XOR 0x5A: the last byte of ParameterA, Profile, FireKey, every macro
/// record and every fire macro record.
[[nodiscard]] std::uint8_t sectionChecksum(std::span<const std::uint8_t> covered);

enum class SectionId { ParameterA, ParameterB, Profile, FireMacroTable, YOffsets, FireColours, FireKey };

struct SectionInfo {
    SectionId id;
    std::string_view name;
    std::size_t imageOffset;
    std::size_t size;
    std::size_t dataBufOffset;
    bool hasChecksum;  ///< the last byte is the checksum of the ones before it
};

/// The sections in image order; DataBuf is their concatenation (202 bytes).
inline constexpr std::array<SectionInfo, 7> kSections{{
    {SectionId::ParameterA, "ParameterA", 0x000, 48, 0, true},
    {SectionId::ParameterB, "ParameterB", 0x030, 8, 48, false},
    {SectionId::Profile, "Profile", 0x040, 55, 56, true},
    {SectionId::FireMacroTable, "FireMacroTable", 0x080, 30, 111, false},
    {SectionId::YOffsets, "YOffsets", 0x0B0, 20, 141, false},
    {SectionId::FireColours, "FireColours", 0x0D0, 30, 161, false},
    {SectionId::FireKey, "FireKey", 0x0F0, 11, 191, true},
}};

inline constexpr std::size_t kDataBufSize = 202;

[[nodiscard]] constexpr const SectionInfo& sectionInfo(SectionId id) { return kSections[static_cast<std::size_t>(id)]; }

/// True when the section's stored checksum matches its bytes (always true for sections without one).
[[nodiscard]] bool checksumValid(SectionId id, std::span<const std::uint8_t> section);
/// Stores the checksum in the last byte of a section that has one; no-op for the others.
void writeChecksum(SectionId id, std::span<std::uint8_t> section);
/// Fills a section with its built-in defaults, checksum included.
void fillDefaults(SectionId id, std::span<std::uint8_t> section);

/// The complement pairs of ParameterB: (0x030,0x031), (0x032,0x033), (0x034,0x035), each with the value
/// it is repaired to.
struct ComplementPair {
    std::size_t offsetInSection;
    std::uint8_t repairValue;
};
inline constexpr std::array<ComplementPair, 3> kParameterBPairs{{{0, 0x01}, {2, 0x01}, {4, 0x00}}};

/// What a section check did.
struct [[nodiscard]] SectionRepairs {
    bool parameterA = false;
    std::array<bool, 3> parameterBPairs{};
    bool profile = false;
    bool fireKey = false;
    [[nodiscard]] bool any() const {
        return parameterA || profile || fireKey || parameterBPairs[0] || parameterBPairs[1] || parameterBPairs[2];
    }
};

/// Replaces ParameterA by its defaults when its checksum is wrong; true when it did.
[[nodiscard]] bool checkParameterASection(std::span<std::uint8_t, 48> section);
/// Repairs each complement pair that does not add up to 255; the id bytes are never checked.
[[nodiscard]] std::array<bool, 3> checkParameterBSection(std::span<std::uint8_t, 8> section);
[[nodiscard]] bool checkProfileSection(std::span<std::uint8_t, 55> section);
[[nodiscard]] bool checkFireKeySection(std::span<std::uint8_t, 11> section);

/// The default office and game key codes (buttons 1..9) of the built-in set.
inline constexpr std::array<std::array<std::uint8_t, 3>, 9> kDefaultKeyCodes{{
    {0x01, 0x01, 0x00},
    {0x01, 0x04, 0x00},
    {0x01, 0x02, 0x00},
    {0x01, 0x08, 0x00},
    {0x01, 0x10, 0x00},
    {0x05, 0x00, 0x00},
    {0x0F, 0x00, 0x00},
    {0x02, 0x08, 0x07},
    {0x09, 0x00, 0x00},
}};

}  // namespace kqm::config
