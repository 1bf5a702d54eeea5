/*
 * Holds the default bytes of each section and the section checksum: the byte sum modulo 256, XORed
 * with 0x5A, kept in the section's last byte. Damaged checksummed sections are replaced whole by
 * their defaults, with a fresh checksum. ParameterB has no checksum and is checked pair by pair
 * instead: each value must add up to 255 with its complement.
 */
#include "config/Sections.h"

#include <algorithm>
#include <numeric>

namespace kqm::config {

namespace {

// ParameterA without its checksum: flags, level count 4, LED modes, CPI values, Nor LED colours,
// key mode colours and the MCU LED colours of levels 1..7.
constexpr std::array<std::uint8_t, 47> kParameterADefaults{
    0xFF, 0xFE, 0x04, 0x00,                                                  //
    0xFF, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,                    //
    0x01, 0x04, 0x03, 0x00, 0x02, 0x05, 0x06,                                //
    0xFF, 0x00, 0x00,                                                        //
    0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0xFF, 0xFF, 0x00,  //
    0x00, 0x00, 0xFF, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
};

// Four value/complement pairs, each adding up to 255.
constexpr std::array<std::uint8_t, 8> kParameterBDefaults{0x01, 0xFE, 0x00, 0xFF, 0x00, 0xFF, 0xFF, 0xFF};

constexpr std::array<std::uint8_t, 30> kFireColourDefaults{
    0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0xFF, 0x00, 0xFF,
    0x00, 0xFF, 0xFF, 0xFF, 0x80, 0x00, 0xFF, 0x00, 0x80, 0x00, 0xFF, 0x80, 0xFF, 0xFF, 0xFF,
};

constexpr std::array<std::uint8_t, 10> kFireKeyDefaults{0x0A, 0xFD, 0x02, 0xA1, 0xFE, 0x03, 0x21, 0xFE, 0x64, 0xFC};

constexpr std::uint8_t kDefaultReleaseMode = 0x0B;

}  // namespace

// For example, bytes {0x10, 0x20} sum to 0x30, and 0x30 ^ 0x5A = 0x6A. An empty span gives 0x5A.
std::uint8_t sectionChecksum(std::span<const std::uint8_t> covered) {
    const unsigned sum = std::accumulate(covered.begin(), covered.end(), 0U);
    return static_cast<std::uint8_t>((sum & 0xFFU) ^ 0x5AU);
}

// A section without a checksum, or an empty one, always counts as valid. The last byte is the
// stored checksum.
bool checksumValid(SectionId id, std::span<const std::uint8_t> section) {
    if (!sectionInfo(id).hasChecksum || section.empty()) return true;
    return sectionChecksum(section.first(section.size() - 1)) == section.back();
}

// Covers every byte except the last, so the stored checksum never counts toward itself.
void writeChecksum(SectionId id, std::span<std::uint8_t> section) {
    if (!sectionInfo(id).hasChecksum || section.empty()) return;
    section.back() = sectionChecksum(section.first(section.size() - 1));
}

// The span must be at least as long as the table copied into it. The checksum is written last,
// after the defaults are in place.
void fillDefaults(SectionId id, std::span<std::uint8_t> section) {
    switch (id) {
        case SectionId::ParameterA:
            std::copy(kParameterADefaults.begin(), kParameterADefaults.end(), section.begin());
            break;
        case SectionId::ParameterB:
            std::copy(kParameterBDefaults.begin(), kParameterBDefaults.end(), section.begin());
            break;
        case SectionId::Profile:
            // Bytes past both key tables stay 0xFF until the checksum overwrites the last one.
            std::fill(section.begin(), section.end(), 0xFF);
            for (std::size_t profile = 0; profile < 2; ++profile) {
                for (std::size_t key = 0; key < kDefaultKeyCodes.size(); ++key) {
                    // Profile p, key k starts at p * 27 + k * 3. For example, profile 1, key 2
                    // starts at 33.
                    std::copy(kDefaultKeyCodes[key].begin(), kDefaultKeyCodes[key].end(),
                              section.begin() + static_cast<std::ptrdiff_t>(profile * 27 + key * 3));
                }
            }
            break;
        case SectionId::FireMacroTable:
            for (std::size_t k = 0; k < 10; ++k) {
                section[3 * k] = kDefaultReleaseMode;
                section[3 * k + 1] = 0x05;
                // For example, macro 3 gets 73.
                section[3 * k + 2] = static_cast<std::uint8_t>(24 * k + 1);
            }
            break;
        case SectionId::YOffsets:
            for (std::size_t k = 0; k < 10; ++k) {
                section[2 * k] = 0x00;
                // A zero correction, stored with its complement 0xFF.
                section[2 * k + 1] = 0xFF;
            }
            break;
        case SectionId::FireColours:
            std::copy(kFireColourDefaults.begin(), kFireColourDefaults.end(), section.begin());
            break;
        case SectionId::FireKey: std::copy(kFireKeyDefaults.begin(), kFireKeyDefaults.end(), section.begin()); break;
    }
    // Does nothing for sections without a checksum.
    writeChecksum(id, section);
}

namespace {
// Returns true only when the section was replaced.
bool replaceWhenDamaged(SectionId id, std::span<std::uint8_t> section) {
    if (checksumValid(id, section)) return false;
    fillDefaults(id, section);
    return true;
}
}  // namespace

bool checkParameterASection(std::span<std::uint8_t, 48> section) {
    return replaceWhenDamaged(SectionId::ParameterA, section);
}

std::array<bool, 3> checkParameterBSection(std::span<std::uint8_t, 8> section) {
    std::array<bool, 3> repaired{};
    for (std::size_t i = 0; i < kParameterBPairs.size(); ++i) {
        const auto [offset, repairValue] = kParameterBPairs[i];
        // The bytes are promoted to int, so 0x02 + 0xFE is 256, not a wrapped 0, and the pair is
        // reset.
        if (section[offset] + section[offset + 1] != 255) {
            section[offset] = repairValue;
            section[offset + 1] = static_cast<std::uint8_t>(255 - repairValue);
            // repaired[i] tells the caller which pair was restored.
            repaired[i] = true;
        }
    }
    return repaired;
}

bool checkProfileSection(std::span<std::uint8_t, 55> section) {
    return replaceWhenDamaged(SectionId::Profile, section);
}

bool checkFireKeySection(std::span<std::uint8_t, 11> section) {
    return replaceWhenDamaged(SectionId::FireKey, section);
}

}  // namespace kqm::config
