#pragma once
// Feature reports as lines for people, for `kqm2710ctl --verbose`: what owners of real mice attach to
// a bug report.

#include <cstdint>
#include <ostream>
#include <span>
#include <string>

#include "device/MouseLink.h"

namespace kqm::cli {

/// One report in hex, in the editor's log format: "> 04 01 00 00 00 00 00 00 (sent)", "> ... (not sent)",
/// "< 04 01 00 00 00 00 00 CC (8 bytes)", "< (get failed)". `result` is as the link's logger gets it.
[[nodiscard]] std::string reportLine(bool sent, std::span<const std::uint8_t> report, int result);

/// A logger for MouseLink::setReportLogger that writes every report as a line on `out`.
[[nodiscard]] device::MouseLink::ReportLogger reportPrinter(std::ostream& out);

}  // namespace kqm::cli
