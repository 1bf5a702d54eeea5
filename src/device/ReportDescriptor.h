#pragma once
// Reading a HID report descriptor for what the link needs from it: how long the feature reports of each
// top-level collection are. One interface (one hidraw node on Linux) can carry several top-level
// collections; the system's HID parser sizes feature report buffers per collection.

#include <cstdint>
#include <span>
#include <vector>

namespace kqm::device {

/// One top-level collection of a report descriptor.
struct TopLevelCollection {
    /// The collection's usage: usage page in the high 16 bits, usage in the low 16 bits.
    std::uint32_t usage = 0;
    /// The longest feature report of the collection in bytes, plus one for the report id byte when the
    /// descriptor uses report ids; 0 when the collection declares no feature report.
    std::uint16_t featureReportByteLength = 0;
    /// The report ids of the collection's input, output and feature reports, ascending; empty when the
    /// descriptor uses no report ids.
    std::vector<std::uint8_t> reportIds;

    friend bool operator==(const TopLevelCollection&, const TopLevelCollection&) = default;
};

/// The top-level collections in descriptor order. Main items outside every collection are gathered into
/// a collection of their own with usage 0, placed where the first of them stands. Malformed or
/// truncated descriptors are read as far as they go.
[[nodiscard]] std::vector<TopLevelCollection> topLevelCollections(std::span<const std::uint8_t> descriptor);

/// The longest feature report length among the top-level collections (see TopLevelCollection); 0 when
/// the descriptor declares no feature report.
[[nodiscard]] std::uint16_t featureReportByteLength(std::span<const std::uint8_t> descriptor);

/// The feature report length of the top-level collection holding report id `reportId` (a report of any
/// kind with that id); the longest of all collections when no collection holds it.
[[nodiscard]] std::uint16_t featureReportByteLengthFor(std::span<const std::uint8_t> descriptor, std::uint8_t reportId);

}  // namespace kqm::device
