/*
 * Implements the list and info commands, each written as text or, with --json, as JSON. runList
 * surveys HID interfaces through a MouseLink and flags the rows that could not be opened when the
 * transport reports permission denied for their path. runInfo connects a MouseSession and reports
 * the identity, the stored ids and a verdict from its DevInfo. It calls leave only when the device
 * was accepted. Text output passes device-supplied strings through terminalText, while JSON output
 * hands them to JsonWriter as they are.
 */
#include "cli/InterfaceCommands.h"

#include <array>
#include <iomanip>
#include <sstream>
#include <string>
#include <utility>

#include "cli/TerminalText.h"
#include "config/FactoryImages.h"
#include "text/JsonWriter.h"

namespace kqm::cli {

using text::JsonWriter;

namespace {

// Writes v with a "0x" prefix in uppercase hex, zero-padded to at least four digits: 0x1a2b gives
// "0x1A2B" and 5 gives "0x0005". Wider values are not cut; hex2 does the same with two digits.
std::string hex4(unsigned v) {
    std::ostringstream s;
    s << "0x" << std::uppercase << std::hex << std::setw(4) << std::setfill('0') << v;
    return s.str();
}

std::string hex2(unsigned v) {
    std::ostringstream s;
    s << "0x" << std::uppercase << std::hex << std::setw(2) << std::setfill('0') << v;
    return s.str();
}

/// The verdicts as the JSON output names them.
constexpr std::array<std::pair<device::InterfaceVerdict, std::string_view>, 6> kVerdictWords{{
    {device::InterfaceVerdict::Match, "match"},
    {device::InterfaceVerdict::CannotOpen, "cannot-open"},
    {device::InterfaceVerdict::OtherVendor, "other-vendor"},
    {device::InterfaceVerdict::OtherProduct, "other-product"},
    {device::InterfaceVerdict::OtherVersion, "other-version"},
    {device::InterfaceVerdict::OtherReportLength, "other-report-length"},
}};

// Linear search of the table; a verdict missing from it is written as "unknown".
std::string_view verdictWord(device::InterfaceVerdict verdict) {
    for (const auto& [v, word] : kVerdictWords) {
        if (v == verdict) return word;
    }
    return "unknown";
}

// permissionDenied is set only for rows whose verdict is CannotOpen.
struct ListedRow {
    device::SurveyRow row;
    bool permissionDenied = false;
};

void listText(const std::vector<ListedRow>& rows, std::ostream& out) {
    if (rows.empty()) {
        out << "No HID interfaces found.\n";
        return;
    }
    bool found = false;
    for (const auto& [row, denied] : rows) {
        const auto& i = row.info;
        out << (row.chosen ? "* " : "  ") << terminalText(i.path) << "  " << hex4(i.vendorId) << ':'
            << hex4(i.productId) << " version " << (i.versionKnown ? hex4(i.version) : "unknown") << ", interface "
            << i.interfaceNumber << ", feature reports " << i.featureReportLength << " bytes";
        if (!i.product.empty()) out << ", \"" << terminalText(i.product) << '"';
        out << "\n    "
            << (denied ? "cannot be opened: permission denied (see 'kqm2710ctl print-udev-rules')"
                       : device::describe(row.verdict));
        // A matching row that the survey did not choose gets this note, so readers know which of
        // several matching interfaces is used.
        if (row.verdict == device::InterfaceVerdict::Match && !row.chosen) out << ", but a later one is used";
        out << '\n';
        found = found || row.chosen;
    }
    // The footer depends on whether any row was chosen, not on the verdicts.
    out << (found ? "* marks the interface the editor uses.\n" : "No mouse configuration interface among them.\n");
}

void listJson(const std::vector<ListedRow>& rows, std::ostream& out) {
    JsonWriter json(out);
    json.beginObject().key("interfaces").beginArray();
    for (const auto& [row, denied] : rows) {
        const auto& i = row.info;
        json.beginObject()
            .member("path", i.path)
            .member("vendor_id", i.vendorId)
            .member("product_id", i.productId)
            .member("version", i.versionKnown ? std::optional<int>(i.version) : std::nullopt)
            .member("interface_number", i.interfaceNumber)
            .member("feature_report_length", i.featureReportLength)
            .member("product", i.product)
            .member("verdict", verdictWord(row.verdict))
            .member("permission_denied", denied)
            .member("chosen", row.chosen)
            .endObject();
    }
    json.endArray().endObject();
}

// Accepted gives "accepted", and refused ids or chip give "refused". After a failed read or an
// abandoned exchange, an identity that was answered (Identified or BadMarker) still gives
// "refused", and any other outcome gives "no-answer".
std::string_view infoVerdict(const device::DevInfo& info) {
    switch (info.outcome) {
        case device::DevInfoOutcome::Accepted: return "accepted";
        case device::DevInfoOutcome::IdsRefused:
        case device::DevInfoOutcome::ChipRefused: return "refused";
        case device::DevInfoOutcome::ReadFailed:
        case device::DevInfoOutcome::Abandoned: break;
    }
    return info.identity.outcome == device::IdentifyOutcome::Identified ||
                   info.identity.outcome == device::IdentifyOutcome::BadMarker
               ? "refused"
               : "no-answer";
}

// False only for EnterRefused, IdentifyRefused and NoDevice; every other outcome, BadMarker
// included, has identity fields to show.
bool identityAnswered(const device::Identity& id) {
    return id.outcome != device::IdentifyOutcome::EnterRefused &&
           id.outcome != device::IdentifyOutcome::IdentifyRefused && id.outcome != device::IdentifyOutcome::NoDevice;
}

// Stored ids are shown only for Accepted and IdsRefused.
bool storedIdsKnown(const device::DevInfo& info) {
    return info.outcome == device::DevInfoOutcome::Accepted || info.outcome == device::DevInfoOutcome::IdsRefused;
}

void infoText(MouseSession& session, std::ostream& out) {
    const auto& info = session.devInfo();
    const auto& id = info.identity;
    const auto& link = session.link();
    out << "Interface:      " << (link.isOpen() ? terminalText(link.path()) : std::string("(released)")) << '\n';
    // Without an identity answer the text stops here, so no verdict line is printed.
    if (!identityAnswered(id)) {
        out << "Identity:       no answer\n";
        return;
    }
    out << "Identity:       marker " << hex2(id.marker) << (id.marker == device::kIdentityMarker ? " (ok)" : " (wrong)")
        << '\n'
        << "Chip model:     " << hex2(id.chipModel) << ", chip code " << hex2(id.chipCode)
        << (id.chipCode == device::kWritableChipCode ? " (supported)" : " (not supported)") << '\n'
        << "Write enable:   " << (id.eepromFlag ? "set" : "clear") << '\n';
    if (storedIdsKnown(info)) {
        const auto expected = config::expectedIds();
        out << "Stored ids:     vendor " << int(info.storedIds.vendor) << ", product " << int(info.storedIds.product)
            << " (expected " << int(expected.vendor) << ", " << int(expected.product) << ")\n";
    }
    // The text verdict has only two words; the three-way "no-answer" exists only in the JSON
    // output.
    out << "Verdict:        " << (info.outcome == device::DevInfoOutcome::Accepted ? "accepted" : "refused") << '\n';
}

void infoJson(MouseSession& session, std::ostream& out) {
    const auto& info = session.devInfo();
    const auto& id = info.identity;
    const auto& link = session.link();
    JsonWriter json(out);
    // Every key is always written, with null where the value is unknown, so programs see a fixed
    // shape.
    json.beginObject().member("interface", link.isOpen() ? std::optional<std::string>(link.path()) : std::nullopt);
    json.key("identity");
    if (identityAnswered(id)) {
        json.beginObject()
            .member("marker", id.marker)
            .member("marker_ok", id.marker == device::kIdentityMarker)
            .member("chip_model", id.chipModel)
            .member("chip_code", id.chipCode)
            .member("chip_supported", id.chipCode == device::kWritableChipCode)
            .member("write_enable", id.eepromFlag)
            .endObject();
    } else {
        json.null();
    }
    const auto expected = config::expectedIds();
    json.key("stored_ids");
    if (storedIdsKnown(info)) {
        json.beginObject()
            .member("vendor", info.storedIds.vendor)
            .member("product", info.storedIds.product)
            .endObject();
    } else {
        json.null();
    }
    json.key("expected_ids").beginObject().member("vendor", expected.vendor).member("product", expected.product);
    // This first endObject closes expected_ids; the verdict then goes into the outer object, which
    // the last endObject closes.
    json.endObject().member("verdict", infoVerdict(info)).endObject();
}

}  // namespace

// Always returns kExitOk, even when no interface or no mouse is found.
int runList(const ParsedArguments& arguments, CliEnvironment& env) {
    device::MouseLink link(env.transport);
    std::vector<ListedRow> rows;
    for (auto& row : link.survey()) {
        // The permission check runs only for rows that could not be opened.
        const bool denied =
            row.verdict == device::InterfaceVerdict::CannotOpen && env.transport.permissionDenied(row.info.path);
        rows.push_back({std::move(row), denied});
    }
    if (arguments.has("--json")) {
        listJson(rows, env.out);
    } else {
        listText(rows, env.out);
    }
    return kExitOk;
}

int runInfo(const ParsedArguments& arguments, CliEnvironment& env) {
    MouseSession session(env);
    const auto code = session.connect();
    // No mouse, a permission failure or a code above kExitSignalBase return at once, with nothing
    // printed. Any other code still prints the report and is returned afterwards.
    if (code == kExitNoMouse || code == kExitPermission || code > kExitSignalBase) return code;
    if (arguments.has("--json")) {
        infoJson(session, env.out);
    } else {
        infoText(session, env.out);
    }
    // leave is called only when the device was accepted.
    if (session.devInfo().outcome == device::DevInfoOutcome::Accepted) session.leave();
    return code;
}

}  // namespace kqm::cli
