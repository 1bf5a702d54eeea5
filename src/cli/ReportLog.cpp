/*
 * Adapts device::reportLine into a ReportLogger that prints each report as one line on a stream
 * and flushes it at once.
 */
#include "cli/ReportLog.h"

#include "device/ReportLine.h"

namespace kqm::cli {

device::MouseLink::ReportLogger reportPrinter(std::ostream& out) {
    // out is captured by reference, so the stream must outlive the logger.
    return [&out](bool sent, std::span<const std::uint8_t> report, int result) {
        out << device::reportLine(sent, report, result) << '\n' << std::flush;
    };
}

}  // namespace kqm::cli
