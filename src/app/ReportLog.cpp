#include "app/ReportLog.h"

namespace kqm::app {

Q_LOGGING_CATEGORY(lcDevice, "kqm.device", QtWarningMsg)

QString reportLine(bool sent, std::span<const std::uint8_t> report, int result) {
    QString line = sent ? QStringLiteral("> ") : QStringLiteral("< ");
    for (const std::uint8_t byte : report) line += QStringLiteral("%1 ").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
    if (sent) return line + (result > 0 ? QStringLiteral("(sent)") : QStringLiteral("(not sent)"));
    return line + (result < 0 ? QStringLiteral("(get failed)") : QStringLiteral("(%1 bytes)").arg(result));
}

void logReports(device::MouseLink& link) {
    link.setReportLogger([](bool sent, std::span<const std::uint8_t> report, int result) {
        if (lcDevice().isDebugEnabled()) qCDebug(lcDevice).noquote() << reportLine(sent, report, result);
    });
}

}  // namespace kqm::app
