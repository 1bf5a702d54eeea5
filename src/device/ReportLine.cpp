/*
 * Turns one feature report exchange into a human-readable line: a direction mark, each byte as two
 * upper-case hex digits, then a note on the outcome derived from `result`.
 */
#include "device/ReportLine.h"

namespace kqm::device {

std::string reportLine(bool sent, std::span<const std::uint8_t> report, int result) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string line(sent ? ">" : "<");
    // A failed get has no bytes worth showing, so only the failure note is written.
    if (sent || result >= 0) {
        for (const auto byte : report) {
            line += ' ';
            line += kDigits[byte >> 4];
            line += kDigits[byte & 0x0F];
        }
    }
    if (sent) {
        line += result > 0 ? " (sent)" : " (not sent)";
    } else if (result < 0) {
        line += " (get failed)";
    } else {
        line += " (" + std::to_string(result) + " bytes)";
    }
    return line;
}

}  // namespace kqm::device
