/*
 * Turns a raw configuration image into one JSON object for programs. dumpImageJson first decodes
 * the image three ways: a DataBuf loaded from it, which returns the section repairs; a MacroArea
 * read from it, which returns which slots were cleared; and Parameters decoded from that buffer.
 * It then hands these to helpers that each write one member, in a fixed order. Section states and
 * fire-macro records are read from the raw image, and everything else from the decoded forms. Each
 * helper closes every object and array it opens, so the writer's nesting stays balanced.
 */
#include "cli/ImageJson.h"

#include <cstdio>
#include <span>

#include "config/DataBuf.h"
#include "config/Parameters.h"
#include "config/Sections.h"
#include "keys/KeyCodeName.h"
#include "macros/MacroArea.h"
#include "macros/MacroCodec.h"
#include "profiles/ButtonFunctionWords.h"
#include "text/JsonWriter.h"

namespace kqm::cli {

using text::JsonWriter;

namespace {

using config::layout::kNoValue;

// Formats the three bytes starting at `first` as "#RRGGBB", so 0x12, 0x34, 0xAB give "#1234AB".
// The 8-character buffer holds those seven characters plus the terminator. The caller must keep
// first + 2 inside the span.
std::string rgbText(std::span<const std::uint8_t> bytes, std::size_t first) {
    std::array<char, 8> text{};
    std::snprintf(text.data(), text.size(), "#%02X%02X%02X", bytes[first], bytes[first + 1], bytes[first + 2]);
    return text.data();
}

// Joins the hexByte text of each byte with no separator.
std::string hexBytes(std::span<const std::uint8_t> bytes) {
    std::string text;
    for (const auto b : bytes) text += keys::hexByte(b);
    return text;
}

// The return after the switch covers a value outside the enum and falls back to "mouse", the
// default Kind.
std::string_view sourceKind(DumpSource::Kind kind) {
    switch (kind) {
        case DumpSource::Kind::Mouse: return "mouse";
        case DumpSource::Kind::File: return "file";
        case DumpSource::Kind::StandardInput: return "stdin";
    }
    return "mouse";
}

// A section with a checksum is "valid" or "invalid" by that checksum. Parameter B has none, so its
// state is "repaired" if loadFromImage repaired any of its pairs, and "valid" otherwise. Any other
// section without a checksum stays "unchecked".
void sections(JsonWriter& json, const config::DeviceImage& image, const config::SectionRepairs& repairs) {
    json.key("sections").beginArray();
    for (const auto& info : config::kSections) {
        const auto raw = std::span<const std::uint8_t>(image).subspan(info.imageOffset, info.size);
        std::string_view state = "unchecked";
        if (info.hasChecksum) {
            state = config::checksumValid(info.id, raw) ? "valid" : "invalid";
        } else if (info.id == config::SectionId::ParameterB) {
            bool repaired = false;
            for (const bool pair : repairs.parameterBPairs) repaired = repaired || pair;
            state = repaired ? "repaired" : "valid";
        }
        json.beginObject()
            .member("name", info.name)
            .member("offset", info.imageOffset)
            .member("size", info.size)
            .member("state", state)
            .endObject();
    }
    json.endArray();
}

// key_mode_kept is the negation of keyModeNotSaved, so true means the key mode is kept.
void flags(JsonWriter& json, const config::Parameters& p) {
    json.key("flags")
        .beginObject()
        .member("led_switch_by_m_cpi", p.ledSwitchByMCpi)
        .member("fire_with_fn", p.fireFnWithFn)
        .member("led_mode_by_l_cpi", p.ledModeByLCpi)
        .member("key_mode_kept", !p.keyModeNotSaved)
        .member("sensor_code", p.sensorCode)
        .key("sensor_orientation");
    // The decoded sensor item indexes the orientation table for its name; null is written when
    // decoding gave no item.
    if (p.sensorItem) {
        json.value(config::layout::kSensorOrientations[static_cast<std::size_t>(*p.sensorItem)].name);
    } else {
        json.null();
    }
    // Any LedType other than Normal is written as "mcu".
    json.member("led_type", p.ledType == config::LedType::Normal ? "normal" : "mcu").endObject();
    json.key("key_mode_switching")
        .beginObject()
        .member("middle_long_press", p.switchMethods[0])
        .member("cpi_long_press", p.switchMethods[1])
        .member("gun_key", p.switchMethods[2])
        .endObject();
}

// current is 1-based (currentLevel + 1). Every entry of levelValues is listed, even past
// levelCount, and "used" marks those below it: with a count of 3, levels 1–3 are used and the rest
// are not.
void cpi(JsonWriter& json, const config::Parameters& p) {
    json.key("cpi").beginObject().member("count", p.levelCount).member("current", p.currentLevel + 1);
    json.key("levels").beginArray();
    for (std::size_t level = 0; level < p.levelValues.size(); ++level) {
        json.beginObject().member("level", level + 1).member("cpi", config::layout::cpiValue(p.levelValues[level]));
        json.key("colour");
        const std::uint8_t colour = p.levelColours[level];
        // A colour index beyond the named colour table is written as null rather than read past
        // the table's end.
        if (colour < config::layout::kNorLedColourNames.size()) {
            json.value(config::layout::kNorLedColourNames[colour]);
        } else {
            json.null();
        }
        // levelRgb holds three bytes per level, so level index 2 starts at byte 6.
        json.member("rgb", rgbText(p.levelRgb, 3 * level))
            .member("used", static_cast<int>(level) < p.levelCount)
            .endObject();
    }
    json.endArray().endObject();
}

void lighting(JsonWriter& json, const config::DataBuf& buf, const config::Parameters& p) {
    json.key("lighting")
        .beginObject()
        .member("mode", p.ledMode)
        .member("led", p.ledOff ? "off" : "on")
        .member("step", p.mcuStep)
        .member("led_count", p.ledCount)
        .member("three_line_scan", p.threeLineScan)
        .key("modes")
        .beginArray(JsonWriter::Layout::Inline);
    // A mode byte of 0xFF lists every mode, whatever the per-mode flags say. Otherwise only the
    // flagged modes are listed, 1-based: flags set at indexes 0 and 2 give [1, 3].
    const bool all = buf.at(config::layout::kMcuModes) == 0xFF;
    for (std::size_t m = 0; m < p.mcuModes.size(); ++m) {
        if (all || p.mcuModes[m]) json.value(m + 1);
    }
    json.endArray()
        .member("breath_step", p.breathStep)
        .key("key_mode_rgb")
        .beginArray(JsonWriter::Layout::Inline)
        .value(rgbText(p.keyModeRgb, 0))
        .value(rgbText(p.keyModeRgb, 3))
        .endArray()
        .endObject();
}

void buttons(JsonWriter& json, const config::Parameters& p, const std::array<std::string, 4>& slotNames,
             const DumpNaming& naming) {
    // The naming is built with the macro area's slot names, so a button bound to a macro can be
    // named after its slot.
    const keys::KeyCodeNaming names{naming.text, slotNames, naming.scriptFileFound, naming.scriptCodes};
    json.key("buttons").beginObject();
    for (const auto& [mode, codes] : {std::pair{"office", &p.officeKeys}, std::pair{"game", &p.gameKeys}}) {
        json.key(mode).beginArray();
        for (std::size_t key = 0; key < codes->size(); ++key) {
            const keys::KeyCode& code = (*codes)[key];
            const std::string name = keys::keyCodeName(code, names);
            json.beginObject().member("button", key + 1).member("code", code.text());
            // An empty name is written as null, not as "".
            json.member("name", name.empty() ? std::nullopt : std::optional<std::string>(name));
            // The word is built from a default-constructed TextLookup rather than naming.text, and
            // with aim level 0 when none was decoded.
            json.member("word", profiles::buttonFunctionWord(code, skin::TextLookup{}, p.aimLevel.value_or(0)))
                .endObject();
        }
        json.endArray();
    }
    json.endObject();
}

// shots is fireCount + 1, so a stored 2 gives 3 shots. interval_ms is fireTime times
// kFireTimeStepMs.
void fire(JsonWriter& json, const config::DeviceImage& image, const config::DataBuf& buf, const config::Parameters& p) {
    json.key("rapid_fire")
        .beginObject()
        .member("shots", p.fireCount + 1)
        .member("interval_ms", p.fireTime * config::layout::kFireTimeStepMs)
        .endObject();
    json.key("fire_macros").beginArray();
    for (std::size_t k = 0; k < config::layout::kFireMacros; ++k) {
        // Each fire macro has a record of kFireMacroRecordSize bytes in the raw image and a 3-byte
        // table entry, read from the buffer, at the same position k.
        const std::size_t record = config::image::kFireMacroArea + config::image::kFireMacroRecordSize * k;
        const std::size_t table = config::image::kFireMacroTable + 3 * k;
        const std::array<std::uint8_t, 3> entry{buf.at(table), buf.at(table + 1), buf.at(table + 2)};
        json.beginObject()
            .member("number", k + 1)
            .member("table", hexBytes(entry))
            .member("y_correction", p.yOffsets[k])
            .member("rgb", rgbText(p.fireColours, 3 * k))
            .member("record",
                    hexBytes(std::span<const std::uint8_t>(image).subspan(record, config::image::kFireMacroRecordSize)))
            .endObject();
    }
    json.endArray();
}

void macroSlots(JsonWriter& json, const macros::MacroArea& area, const std::array<bool, 4>& cleared) {
    json.key("macro_slots").beginArray();
    const auto names = area.nameList();
    for (int slot = 1; slot <= 4; ++slot) {
        const auto& content = area.slot(slot).content;
        const std::string& name = names[static_cast<std::size_t>(slot - 1)];
        const bool damaged = cleared[static_cast<std::size_t>(slot - 1)];
        // damaged takes precedence: a cleared slot is never reported as empty, even when its
        // length byte is zero.
        const bool empty = !damaged && content[macros::kLengthByte] == 0;
        json.beginObject()
            .member("slot", slot)
            .member("name", name.empty() ? std::nullopt : std::optional<std::string>(name))
            .member("state", damaged ? "damaged"
                             : empty ? "empty"
                                     : "macro");
        json.key("events").beginArray();
        if (!damaged && !empty) {
            const auto decoded = macros::decodeMacroContent(content);
            // Decoded lines are written from the second one on; the first is left out.
            for (std::size_t i = 1; i < decoded.lines.size(); ++i) json.value(decoded.lines[i]);
        }
        json.endArray();
        if (!damaged && !empty) {
            // event_bytes is the length byte minus one, so a length of 9 gives 8. A release byte
            // of 0x01 means "stop", and any other value means "continue".
            json.member("event_bytes", content[macros::kLengthByte] - 1)
                .member("release", content[macros::kReleaseModeByte] == 0x01 ? "stop" : "continue");
        } else {
            // Damaged and empty slots still get both members, with 0 and null, so every slot
            // object has the same shape.
            json.member("event_bytes", 0).key("release").null();
        }
        json.endObject();
    }
    json.endArray();
}

}  // namespace

void dumpImageJson(std::ostream& out, const config::DeviceImage& image, const DumpNaming& naming,
                   const DumpSource& source) {
    config::DataBuf buf;
    // loadFromImage must run before decode, because decode reads only the buffer it fills.
    const auto repairs = buf.loadFromImage(image);
    macros::MacroArea area;
    const auto cleared = area.readImage(image);
    const config::Parameters p = config::decode(buf);

    JsonWriter json(out);
    json.beginObject().member("format", kDumpJsonFormat);
    json.key("source").beginObject().member("kind", sourceKind(source.kind)).member("name", source.name).endObject();
    sections(json, image, repairs);
    // The top-level "repaired" is true when loadFromImage repaired anything at all, not only
    // Parameter B.
    json.member("repaired", repairs.any());
    flags(json, p);
    cpi(json, p);
    lighting(json, buf, p);
    json.member("key_mode", p.gameKeyMode ? "game" : "office");
    json.key("stored_ids")
        .beginObject()
        .member("vendor", p.storedVendorId)
        .member("product", p.storedProductId)
        .endObject();
    buttons(json, p, area.nameList(), naming);
    fire(json, image, buf, p);
    macroSlots(json, area, cleared);
    json.endObject();
}

}  // namespace kqm::cli
