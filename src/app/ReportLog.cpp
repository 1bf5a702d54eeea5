/*
 * Hooks a logger onto the mouse link that writes each sent or received report as one debug line of
 * the kqm.device category.
 */
#include "app/ReportLog.h"

#include "device/ReportLine.h"

namespace kqm::app {

Q_LOGGING_CATEGORY(lcDevice, "kqm.device", QtWarningMsg)

void logReports(device::MouseLink& link) {
    link.setReportLogger([](bool sent, std::span<const std::uint8_t> report, int result) {
        if (lcDevice().isDebugEnabled())
            qCDebug(lcDevice).noquote() << QString::fromStdString(device::reportLine(sent, report, result));
    });
}

}  // namespace kqm::app
