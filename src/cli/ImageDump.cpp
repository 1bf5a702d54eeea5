/*
 * Prints a text report of a configuration image. dumpImage first loads the image into a DataBuf,
 * which returns what it repaired, and into a MacroArea, which returns which macro slots it
 * cleared. The sections listing shows the raw bytes and those repairs. The parameters, buttons and
 * fire sections show values decoded from the repaired buffer, that is, what the editor shows,
 * while fire macro records and section checksums are read from the raw image. The parts are
 * printed in a fixed order: sections, flags and levels, buttons, fire and macro slots.
 */
#include "cli/ImageDump.h"

#include <iomanip>
#include <sstream>
#include <string>

#include "cli/TerminalText.h"
#include "config/DataBuf.h"
#include "config/Parameters.h"
#include "config/Sections.h"
#include "keys/KeyCodeName.h"
#include "macros/MacroArea.h"
#include "macros/MacroCodec.h"

namespace kqm::cli {

namespace {

using config::DataBuf;
using config::SectionId;

// Keeps only the low byte, so a 16-bit offset is printed by two calls: 0x1A3 gives "01" then "A3",
// that is "0x01A3".
std::string hex2(std::size_t v) {
    std::ostringstream s;
    s << std::uppercase << std::hex << std::setw(2) << std::setfill('0') << (v & 0xFF);
    return s.str();
}

std::string onOff(bool on) { return on ? "on" : "off"; }

// An index with no CPI value reads "none" when it is the layout's no-value marker, and otherwise
// shows the stored number as invalid.
std::string cpiText(std::uint8_t index) {
    if (const auto cpi = config::layout::cpiValue(index)) return std::to_string(*cpi) + " CPI";
    return index == config::layout::kNoValue ? "none" : "invalid index " + std::to_string(index);
}

// Indexes past the colour name table are not looked up; they read "none" or "invalid N" just as in
// cpiText.
std::string colourName(std::uint8_t index) {
    if (index < config::layout::kNorLedColourNames.size())
        return std::string(config::layout::kNorLedColourNames[index]);
    return index == config::layout::kNoValue ? "none" : "invalid " + std::to_string(index);
}

template <std::size_t N>
std::string rgb(const std::array<std::uint8_t, N>& bytes, std::size_t first) {
    std::ostringstream s;
    s << '(' << int(bytes[first]) << ',' << int(bytes[first + 1]) << ',' << int(bytes[first + 2]) << ')';
    return s.str();
}

// Checksummed sections report their last byte and whether it is valid. ParameterB has no checksum:
// each of its byte pairs is shown with the repair flag that loadFromImage set for it.
void dumpSections(std::ostream& out, const config::DeviceImage& image, const config::SectionRepairs& repairs) {
    out << "Sections\n";
    for (const auto& info : config::kSections) {
        const auto raw = std::span<const std::uint8_t>(image).subspan(info.imageOffset, info.size);
        out << "  " << std::left << std::setw(15) << info.name << std::right << " 0x" << hex2(info.imageOffset >> 8)
            << hex2(info.imageOffset) << ", " << std::setw(2) << info.size << " bytes: ";
        if (info.hasChecksum) {
            const bool valid = config::checksumValid(info.id, raw);
            out << "checksum " << hex2(raw.back())
                << (valid ? " valid" : " WRONG, the editor shows the built-in defaults");
        } else if (info.id == SectionId::ParameterB) {
            for (std::size_t i = 0; i < config::kParameterBPairs.size(); ++i) {
                const auto at = config::kParameterBPairs[i].offsetInSection;
                out << (i ? ", " : "") << "pair " << hex2(raw[at]) << ' ' << hex2(raw[at + 1])
                    << (repairs.parameterBPairs[i] ? " broken (repaired)" : " ok");
            }
        } else {
            out << "no checksum";
        }
        out << '\n';
    }
}

void dumpParameters(std::ostream& out, const DataBuf& buf, const config::Parameters& p) {
    using config::layout::kSensorOrientations;
    out << "Flags (0x000 = " << hex2(buf.at(config::layout::kFlags)) << ")\n"
        << "  LED switch by M+CPI:      " << onOff(p.ledSwitchByMCpi) << '\n'
        << "  fire function trigger:    " << (p.fireFnWithFn ? "Fn + left button" : "left button alone") << '\n'
        << "  LED mode switch by L+CPI: " << onOff(p.ledModeByLCpi) << '\n'
        << "  key mode kept by mouse:   " << (p.keyModeNotSaved ? "no" : "yes") << '\n'
        << "  sensor orientation:       " << (p.sensorItem ? kSensorOrientations[std::size_t(*p.sensorItem)].name : "?")
        << " (code " << int(p.sensorCode) << ")\n"
        << "  LED type:                 " << (p.ledType == config::LedType::Normal ? "Nor LED" : "MCU LED") << '\n';
    out << "Key mode switching (0x001 = " << hex2(buf.at(config::layout::kSwitchMethods)) << "): middle long press "
        << onOff(p.switchMethods[0]) << ", CPI long press " << onOff(p.switchMethods[1]) << ", gun key "
        << onOff(p.switchMethods[2]) << '\n';

    // An out-of-range level count is still printed and only flagged. Levels at or past the count
    // are still listed, marked unused.
    const int levels = p.levelCount;
    const bool levelsSound = levels >= config::layout::kMinLevels && levels <= config::layout::kMaxLevels;
    out << "CPI levels: " << levels << (levelsSound ? "" : " (outside 2..7)") << '\n';
    for (std::size_t level = 0; level < p.levelValues.size(); ++level) {
        out << "  level " << level + 1 << ": " << std::left << std::setw(10) << cpiText(p.levelValues[level])
            << std::right << "  Nor LED " << std::left << std::setw(7) << colourName(p.levelColours[level])
            << std::right << "  MCU LED " << rgb(p.levelRgb, 3 * level)
            << (static_cast<int>(level) < levels ? "" : "  (unused)") << '\n';
    }
    // The current level is stored counting from 0 and shown counting from 1.
    out << "Current level: " << int(p.currentLevel) + 1 << '\n';

    out << "Lighting\n"
        << "  LED state (0x032 = " << hex2(buf.at(config::layout::kLedState)) << "): mode " << int(p.ledMode)
        << ", LED " << (p.ledOff ? "off" : "on") << ", MCU LED current step " << int(p.mcuStep) << '\n'
        << "  MCU LED: "
        << (p.ledCount ? std::to_string(*p.ledCount) : "no count (code " + std::to_string(p.ledCountCode) + ")")
        << " LEDs, " << (p.threeLineScan ? "3-line" : "6-line") << " scan, modes";
    // The byte value FF means every MCU mode, so the individual mode numbers are listed only for
    // other values.
    if (buf.at(config::layout::kMcuModes) == 0xFF) {
        out << " all (Nor LED value FF)";
    } else {
        for (std::size_t m = 0; m < p.mcuModes.size(); ++m) {
            if (p.mcuModes[m]) out << ' ' << m + 1;
        }
    }
    out << "\n  Nor LED breathing step: " << int(p.breathStep) << '\n'
        << "  key mode colours: 1 " << rgb(p.keyModeRgb, 0) << ", 2 " << rgb(p.keyModeRgb, 3) << '\n';
    out << "Key mode: " << (p.gameKeyMode ? "2 (game)" : "1 (office)") << '\n'
        << "Stored ids: vendor " << int(p.storedVendorId) << ", product " << int(p.storedProductId) << '\n';
}

// Lists both key modes, each button with its raw code text. The readable name from keyCodeName,
// which knows the macro slot names and fire script codes, is added only when it is non-empty.
void dumpButtons(std::ostream& out, const config::Parameters& p, const std::array<std::string, 4>& slotNames,
                 const DumpNaming& naming) {
    const keys::KeyCodeNaming names{naming.text, slotNames, naming.scriptFileFound, naming.scriptCodes};
    const std::array<std::pair<const char*, const std::array<keys::KeyCode, config::layout::kKeyCount>*>, 2> modes{
        {{"Office buttons (key mode 1)", &p.officeKeys}, {"Game buttons (key mode 2)", &p.gameKeys}}};
    for (const auto& [title, codes] : modes) {
        out << title << '\n';
        for (std::size_t key = 0; key < codes->size(); ++key) {
            const keys::KeyCode& code = (*codes)[key];
            const std::string name = keys::keyCodeName(code, names);
            out << "  button " << key + 1 << ": " << code.text() << (name.empty() ? "" : "  " + name) << '\n';
        }
    }
}

void dumpFire(std::ostream& out, const config::DeviceImage& image, const DataBuf& buf, const config::Parameters& p) {
    // The stored count counts from 0, so a stored 2 means 3 shots. The interval is the stored time
    // multiplied by kFireTimeStepMs.
    out << "Rapid-fire key: " << int(p.fireCount) + 1 << " shots, interval "
        << int(p.fireTime) * config::layout::kFireTimeStepMs << " ms\n";
    out << "Fire macros\n";
    for (std::size_t k = 0; k < config::layout::kFireMacros; ++k) {
        // Each fire macro has a record of kFireMacroRecordSize bytes and a 3-byte table entry.
        // Only the first 16 bytes of each record are printed.
        const std::size_t record = config::image::kFireMacroArea + config::image::kFireMacroRecordSize * k;
        const std::size_t table = config::image::kFireMacroTable + 3 * k;
        out << "  " << std::setw(2) << k + 1 << ": table " << hex2(buf.at(table)) << ' ' << hex2(buf.at(table + 1))
            << hex2(buf.at(table + 2)) << ", Y correction " << std::setw(4) << int(p.yOffsets[k]) << ", colour "
            << rgb(p.fireColours, 3 * k) << ", record";
        for (std::size_t i = 0; i < 16; ++i) out << ' ' << hex2(image[record + i]);
        out << '\n';
    }
}

// `cleared` comes from MacroArea::readImage; a cleared slot is reported as damaged and not
// decoded. A slot whose length byte is 0 shows only its name.
void dumpMacroSlots(std::ostream& out, const macros::MacroArea& area, const std::array<bool, 4>& cleared) {
    out << "Macro slots\n";
    const auto names = area.nameList();
    for (int slot = 1; slot <= 4; ++slot) {
        const auto& content = area.slot(slot).content;
        const std::string& name = names[static_cast<std::size_t>(slot - 1)];
        out << "  " << slot << ": " << (name.empty() ? "(empty)" : '"' + terminalText(name) + '"');
        if (cleared[static_cast<std::size_t>(slot - 1)]) {
            out << ", damaged record (the editor clears it)";
        } else if (content[macros::kLengthByte] != 0) {
            const auto decoded = macros::decodeMacroContent(content);
            out << ", " << content[macros::kLengthByte] - 1 << " event bytes, "
                << (content[macros::kReleaseModeByte] == 0x01 ? "stops on release" : "plays on after release") << '\n';
            for (std::size_t i = 1; i < decoded.lines.size(); ++i) out << "       " << decoded.lines[i] << '\n';
            continue;
        }
        out << '\n';
    }
}

}  // namespace

// Repairs are computed once and reused: for each section's status, for the note before the values,
// and, through the repaired buffer, for every decoded parameter.
void dumpImage(std::ostream& out, const config::DeviceImage& image, const DumpNaming& naming) {
    DataBuf buf;
    const auto repairs = buf.loadFromImage(image);
    macros::MacroArea area;
    const auto cleared = area.readImage(image);
    dumpSections(out, image, repairs);
    if (repairs.any()) out << "(values below are what the editor shows after its repairs)\n";
    const config::Parameters parameters = config::decode(buf);
    dumpParameters(out, buf, parameters);
    dumpButtons(out, parameters, area.nameList(), naming);
    dumpFire(out, image, buf, parameters);
    dumpMacroSlots(out, area, cleared);
}

}  // namespace kqm::cli
