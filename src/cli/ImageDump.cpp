#include "cli/ImageDump.h"

#include <iomanip>
#include <sstream>
#include <string>

#include "config/DataBuf.h"
#include "config/Fields.h"
#include "config/Sections.h"
#include "keys/KeyCodeName.h"
#include "macros/MacroArea.h"
#include "macros/MacroCodec.h"

namespace kqm::cli {

namespace {

using config::DataBuf;
using config::SectionId;
using config::testBit;

std::string hex2(std::size_t v) {
    std::ostringstream s;
    s << std::uppercase << std::hex << std::setw(2) << std::setfill('0') << (v & 0xFF);
    return s.str();
}

std::string onOff(bool on) { return on ? "on" : "off"; }

std::string rgb(const DataBuf& buf, std::size_t offset) {
    std::ostringstream s;
    s << '(' << int(buf.at(offset)) << ',' << int(buf.at(offset + 1)) << ',' << int(buf.at(offset + 2)) << ')';
    return s.str();
}

std::string cpiText(std::uint8_t index) {
    if (const auto cpi = config::cpiValue(index)) return std::to_string(*cpi) + " CPI";
    return index == config::kNoValue ? "none" : "invalid index " + std::to_string(index);
}

std::string colourName(std::uint8_t index) {
    if (index < config::kNorLedColourNames.size()) return std::string(config::kNorLedColourNames[index]);
    return index == config::kNoValue ? "none" : "invalid " + std::to_string(index);
}

void dumpSections(std::ostream& out, const config::DeviceImage& image, const config::SectionRepairs& repairs) {
    out << "Sections\n";
    for (const auto& info : config::kSections) {
        const auto raw = std::span<const std::uint8_t>(image).subspan(info.imageOffset, info.size);
        out << "  " << std::left << std::setw(15) << info.name << std::right << " 0x" << hex2(info.imageOffset >> 8)
            << hex2(info.imageOffset) << ", " << std::setw(2) << info.size << " bytes: ";
        if (info.hasChecksum) {
            const bool valid = config::checksumValid(info.id, raw);
            out << "checksum " << hex2(raw.back()) << (valid ? " valid" : " WRONG, the editor shows the built-in defaults");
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

void dumpParameters(std::ostream& out, const DataBuf& buf) {
    const std::uint8_t flags = buf.at(0x000);
    const std::uint8_t orientation = static_cast<std::uint8_t>((flags >> 4) & 0x07);
    const auto orientationItem = config::sensorOrientationItem(orientation);
    const bool norLed = testBit(flags, 7);
    out << "Flags (0x000 = " << hex2(flags) << ")\n"
        << "  LED switch by M+CPI:      " << onOff(testBit(flags, 0)) << '\n'
        << "  fire function trigger:    " << (testBit(flags, 1) ? "Fn + left button" : "left button alone") << '\n'
        << "  LED mode switch by L+CPI: " << onOff(testBit(flags, 2)) << '\n'
        << "  key mode kept by mouse:   " << (testBit(flags, 3) ? "no" : "yes") << '\n'
        << "  sensor orientation:       " << (orientationItem ? config::kSensorOrientations[*orientationItem].name : "?")
        << " (code " << int(orientation) << ")\n"
        << "  LED type:                 " << (norLed ? "Nor LED" : "MCU LED") << '\n';
    const std::uint8_t switching = buf.at(0x001);
    out << "Key mode switching (0x001 = " << hex2(switching) << "): middle long press " << onOff(testBit(switching, 0))
        << ", CPI long press " << onOff(testBit(switching, 1)) << ", gun key " << onOff(testBit(switching, 2)) << '\n';

    const int levels = buf.at(0x002);
    out << "CPI levels: " << levels << (levels < 2 || levels > 7 ? " (outside 2..7)" : "") << '\n';
    for (std::size_t level = 0; level < 7; ++level) {
        out << "  level " << level + 1 << ": " << std::left << std::setw(10) << cpiText(buf.at(0x006 + level)) << std::right
            << "  Nor LED " << std::left << std::setw(7) << colourName(buf.at(0x00D + level)) << std::right << "  MCU LED "
            << rgb(buf, 0x01A + 3 * level) << (static_cast<int>(level) < levels ? "" : "  (unused)") << '\n';
    }
    out << "Current level: " << int(buf.at(0x030)) + 1 << '\n';

    const std::uint8_t scan = buf.at(0x003);
    const std::uint8_t state = buf.at(0x032);
    out << "Lighting\n"
        << "  LED state (0x032 = " << hex2(state) << "): mode " << (state & 0x07) << ", LED "
        << (testBit(state, 3) ? "off" : "on") << ", MCU LED current step " << (state >> 5) << '\n'
        << "  MCU LED: " << 13 - (scan >> 4) << " LEDs, " << (testBit(scan, 3) ? "3-line" : "6-line") << " scan, modes";
    const std::uint8_t modes = buf.at(0x004);
    if (modes == 0xFF) {
        out << " all (Nor LED value FF)";
    } else {
        for (unsigned m = 1; m <= 7; ++m) {
            if (testBit(modes, m)) out << ' ' << m;
        }
    }
    out << "\n  Nor LED breathing step: " << int(buf.at(0x005)) << '\n'
        << "  key mode colours: 1 " << rgb(buf, 0x014) << ", 2 " << rgb(buf, 0x017) << '\n';
    out << "Key mode: " << (testBit(buf.at(0x034), 7) ? "2 (game)" : "1 (office)") << '\n'
        << "Stored ids: vendor " << int(buf.at(0x036)) << ", product " << int(buf.at(0x037)) << '\n';
}

void dumpButtons(std::ostream& out, const DataBuf& buf, const std::array<std::string, 4>& slotNames,
                 const DumpNaming& naming) {
    const keys::KeyCodeNaming names{naming.text, slotNames, naming.scriptFileFound, naming.scriptCodes};
    const char* titles[] = {"Office buttons (key mode 1)", "Game buttons (key mode 2)"};
    const std::size_t starts[] = {0x040, 0x05B};
    for (std::size_t profile = 0; profile < 2; ++profile) {
        out << titles[profile] << '\n';
        for (std::size_t key = 0; key < 9; ++key) {
            const std::size_t at = starts[profile] + 3 * key;
            const std::array<std::uint8_t, 3> bytes{buf.at(at), buf.at(at + 1), buf.at(at + 2)};
            const auto code = keys::KeyCode::fromBytes(bytes);
            const std::string name = keys::keyCodeName(code, names);
            out << "  button " << key + 1 << ": " << code.text() << (name.empty() ? "" : "  " + name) << '\n';
        }
    }
}

void dumpFire(std::ostream& out, const config::DeviceImage& image, const DataBuf& buf) {
    out << "Rapid-fire key: " << int(buf.at(0x0F2)) + 1 << " shots, interval " << int(buf.at(0x0F8)) * 8 << " ms\n";
    out << "Fire macros\n";
    for (std::size_t k = 0; k < 10; ++k) {
        const std::size_t record = 0x500 + 24 * k;
        const auto y = static_cast<std::int8_t>(buf.at(0x0B0 + 2 * k));
        out << "  " << std::setw(2) << k + 1 << ": table " << hex2(buf.at(0x080 + 3 * k)) << ' '
            << hex2(buf.at(0x081 + 3 * k)) << hex2(buf.at(0x082 + 3 * k)) << ", Y correction " << std::setw(4) << int(y)
            << ", colour " << rgb(buf, 0x0D0 + 3 * k) << ", record";
        for (std::size_t i = 0; i < 16; ++i) out << ' ' << hex2(image[record + i]);
        out << '\n';
    }
}

void dumpMacroSlots(std::ostream& out, const macros::MacroArea& area, const std::array<bool, 4>& cleared) {
    out << "Macro slots\n";
    const auto names = area.nameList();
    for (int slot = 1; slot <= 4; ++slot) {
        const auto& content = area.slot(slot).content;
        const std::string& name = names[static_cast<std::size_t>(slot - 1)];
        out << "  " << slot << ": " << (name.empty() ? "(empty)" : '"' + name + '"');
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

void dumpImage(std::ostream& out, const config::DeviceImage& image, const DumpNaming& naming) {
    DataBuf buf;
    const auto repairs = buf.loadFromImage(image);
    macros::MacroArea area;
    const auto cleared = area.read(std::span<const std::uint8_t>(image).subspan<config::image::kMacroArea, macros::kMacroAreaSize>());
    dumpSections(out, image, repairs);
    if (repairs.any()) out << "(values below are what the editor shows after its repairs)\n";
    dumpParameters(out, buf);
    dumpButtons(out, buf, area.nameList(), naming);
    dumpFire(out, image, buf);
    dumpMacroSlots(out, area, cleared);
}

}  // namespace kqm::cli
