#pragma once
// Feature reports as lines for people: what owners of real mice attach to a bug report, from the tool's
// --verbose and the editor's device log alike.

#include <cstdint>
#include <span>
#include <string>

namespace kqm::device {

/// One report in hex: "> 04 01 00 00 00 00 00 00 (sent)", "> ... (not sent)",
/// "< 04 01 00 00 00 00 00 CC (8 bytes)", "< (get failed)". `result` is as MouseLink's logger gets it.
[[nodiscard]] std::string reportLine(bool sent, std::span<const std::uint8_t> report, int result);

}  // namespace kqm::device
