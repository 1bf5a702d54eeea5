#pragma once
// Reading a HID report descriptor for what the link needs from it: how long the interface's feature
// reports are.

#include <cstdint>
#include <span>

namespace kqm::device {

/// The longest feature report of the descriptor in bytes, plus one for the report id byte when the
/// descriptor uses report ids; 0 when it declares no feature report. Malformed or truncated descriptors
/// are read as far as they go.
[[nodiscard]] std::uint16_t featureReportByteLength(std::span<const std::uint8_t> descriptor);

}  // namespace kqm::device
