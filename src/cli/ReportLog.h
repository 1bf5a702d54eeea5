#pragma once
// Feature reports as lines for people, for `kqm2710ctl --verbose`: what owners of real mice attach to
// a bug report.

#include <cstdint>
#include <ostream>
#include <span>
#include <string>

#include "device/MouseLink.h"

namespace kqm::cli {

/// A logger for MouseLink::setReportLogger that writes every report as a line (device::reportLine) on `out`.
[[nodiscard]] device::MouseLink::ReportLogger reportPrinter(std::ostream& out);

}  // namespace kqm::cli
