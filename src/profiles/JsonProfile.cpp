/*
 * Turns a device image into a readable profile and turns such a profile back into an image. On
 * export, profileDocument reads the image the way the editor window does, then lists the settings
 * by name, the macros and fire macros as event lines, and the bytes no field names as hex pieces.
 * writeJsonProfile then writes that document. On import, readJsonProfile checks every member
 * first. It then runs the window's Apply over an image built from the carried bytes, encodes only
 * the event lists that changed, and exports the result again to refuse anything that does not read
 * back as given. kNamed, bitsNamed and carriedPieces decide which bits fields own and how the
 * carried bytes are cut into pieces; export and import share them, so the piece names and the bit
 * masks match on both sides.
 */
#include "profiles/JsonProfile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <optional>
#include <sstream>

#include "config/ParameterLayout.h"
#include "config/Sections.h"
#include "editor/ParameterApply.h"
#include "files/FileIo.h"
#include "fire/FireEventCodec.h"
#include "keys/KeyCodeName.h"
#include "macros/MacroArea.h"
#include "macros/MacroCodec.h"
#include "profiles/Settings.h"
#include "text/JsonReader.h"
#include "text/JsonWriter.h"

namespace kqm::profiles {

using text::JsonWriter;

namespace {

using config::DeviceImage;
using text::JsonValue;
namespace img = config::image;
namespace lay = config::layout;

// Pieces never cross a multiple of this offset, so each piece holds at most 32 bytes.
constexpr std::size_t kPiece = 0x20;
// loadJsonProfile passes one more than this to readFilePrefix.
constexpr std::size_t kMaxFileBytes = 1U << 20;

/// The bits of the image the fields name, and the bytes that follow from them (checksums, complements).
struct NamedBytes {
    // Inclusive image offsets of the range.
    std::size_t first;
    std::size_t last;
    // Mask of the bits in each byte of the range that a field owns; the other bits are carried as
    // hex.
    std::uint8_t bits;
};
// (1 << n) - 1 sets the low n bits, one for each switch method.
constexpr std::uint8_t kSwitchBits = (1U << lay::kSwitchMethodCount) - 1;
// The high nibble plus the three-line-scan bit; the remaining low bits of the byte are carried.
constexpr std::uint8_t kScanBits = static_cast<std::uint8_t>(0xF0U | (1U << lay::kThreeLineScan.bit));
constexpr std::array<NamedBytes, 11> kNamed{{
    {lay::kFlags, lay::kFlags, 0xFF},
    {lay::kSwitchMethods, lay::kSwitchMethods, kSwitchBits},
    {lay::kLevelCount, lay::kLevelCount, 0xFF},
    {lay::kLedScan, lay::kLedScan, kScanBits},
    {lay::kMcuModes, lay::kStoredProductId, 0xFF},  // the rest of the first section, checksum included, and the second
    {img::kProfile, img::kProfile + img::kProfileSize - 1, 0xFF},
    {img::kYOffsets, img::kYOffsets + img::kYOffsetsSize - 1, 0xFF},
    {img::kFireColours, img::kFireColours + img::kFireColoursSize - 1, 0xFF},
    {lay::kFireCount, lay::kFireCount, 0xFF},
    {lay::kFireTime, lay::kFireTime, 0xFF},
    {img::kFireKey + img::kFireKeySize - 1, img::kFireKey + img::kFireKeySize - 1, 0xFF},
}};
// The fifth row of kNamed covers kMcuModes to kStoredProductId as one run; this check holds that
// run right after kLedScan and ending at kParameterB + 7.
static_assert(lay::kMcuModes == lay::kLedScan + 1 && lay::kStoredProductId == img::kParameterB + 7);

// Bytes in no row keep mask 0, so they are carried whole; where rows overlap, the later row's mask
// wins.
std::array<std::uint8_t, config::kImageSize> namedBits() {
    std::array<std::uint8_t, config::kImageSize> bits{};
    for (const auto& named : kNamed) {
        for (std::size_t i = named.first; i <= named.last; ++i) bits[i] = named.bits;
    }
    return bits;
}

/// The named bits of every byte of the image, made once.
const std::array<std::uint8_t, config::kImageSize>& bitsNamed() {
    // A function-local static: built on the first call and shared by every later call.
    static const auto bits = namedBits();
    return bits;
}

/// The pieces of carried bytes: runs of bytes with unnamed bits, cut at every 32nd offset.
std::vector<std::pair<std::size_t, std::size_t>> carriedPieces() {
    std::vector<std::pair<std::size_t, std::size_t>> pieces;  // offset, length
    for (std::size_t i = 0; i < config::kImageSize; ++i) {
        if (bitsNamed()[i] == 0xFF) continue;
        // A byte continues the last piece only when it directly follows it and does not start a
        // new 32-byte block.
        const bool joins = !pieces.empty() && pieces.back().first + pieces.back().second == i && i % kPiece != 0;
        if (joins) {
            ++pieces.back().second;
        } else {
            pieces.emplace_back(i, 1);
        }
    }
    return pieces;
}

/// The families of the document's settings, in its order, for a mouse with this lamp.
std::vector<const SettingFamily*> familiesFor(bool normalLamp) {
    std::vector<const SettingFamily*> families;
    for (const auto& family : settingFamilies()) {
        const SettingFamily* chosen = &family;
        if (normalLamp) {
            for (const auto& lamp : normalLampFamilies())
                if (lamp.stem == family.stem) chosen = &lamp;
        }
        families.push_back(chosen);
    }
    for (const auto& family : profileFamilies()) families.push_back(&family);
    return families;
}

// One named setting: number 0 for a family with a count of 0, otherwise 1 to count.
struct FieldRef {
    const SettingFamily* family;
    int number;
    [[nodiscard]] std::string name() const { return SettingRef{family, number}.name(); }
};

std::vector<FieldRef> fieldsOf(const std::vector<const SettingFamily*>& families) {
    std::vector<FieldRef> fields;
    for (const SettingFamily* family : families) {
        if (family->count == 0) fields.push_back({family, 0});
        for (int n = 1; n <= family->count; ++n) fields.push_back({family, n});
    }
    return fields;
}

std::string hexText(std::span<const std::uint8_t> bytes) {
    std::string text;
    for (const auto b : bytes) text += keys::hexByte(b);
    return text;
}

// Takes upper- or lower-case digits; "0aF3" gives {0x0A, 0xF3}. An odd length or any non-hex
// character gives nothing, and an empty text gives an empty list. Callers check the length against
// the piece.
std::optional<std::vector<std::uint8_t>> parseHex(std::string_view text) {
    if (text.size() % 2 != 0) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        unsigned value = 0;
        for (std::size_t j = 0; j < 2; ++j) {
            const char c = text[i + j];
            // The cast to unsigned char keeps std::isdigit defined for negative char values.
            const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                              : (c >= 'A' && c <= 'F')                    ? c - 'A' + 10
                              : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                                                                          : -1;
            if (digit < 0) return std::nullopt;
            value = value * 16 + static_cast<unsigned>(digit);
        }
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    return bytes;
}

// Gives text such as "give an object (it is ...)", where the kind name comes from jsonKindText.
std::string kindMismatch(std::string_view wanted, const JsonValue& value) {
    return "give " + std::string(wanted) + " (it is " + std::string(text::jsonKindText(value.kind())) + ")";
}

/// Reads the members of a document, says what is wrong with each, and keeps what it could read.
class DocumentReader {
public:
    std::vector<std::string> problems;

    void problem(const std::string& path, const std::string& why) { problems.push_back(path + ": " + why); }

    /// An object's members: each known one once, none unknown, the required ones present.
    bool members(const JsonValue& object, const std::string& path, std::initializer_list<std::string_view> known) {
        if (object.kind() != JsonValue::Kind::Object) {
            problem(path.empty() ? "/" : path, kindMismatch("an object", object));
            return false;
        }
        bool ok = true;
        for (const auto& [name, value] : object.members()) {
            if (std::find(known.begin(), known.end(), name) == known.end()) {
                problem(path + text::jsonPointerStep(name), "no such member here");
                ok = false;
            }
        }
        for (const auto name : known) {
            if (object.find(name) == nullptr) {
                problem(path + text::jsonPointerStep(name), "missing");
                ok = false;
            }
        }
        return ok;
    }

    // The pointer points into `value` and is valid as long as `value` lives; on a kind mismatch it
    // is null and the problem is already recorded.
    const std::string* string(const JsonValue& value, const std::string& path) {
        if (value.kind() == JsonValue::Kind::String) return &value.string();
        problem(path, kindMismatch("a string", value));
        return nullptr;
    }
};

}  // namespace

// At least three upper-case hex digits after "0x": offset 0x20 gives "0x020". The buffer has room
// for five digits.
std::string byteOffsetText(std::size_t offset) {
    std::array<char, 8> text{};
    std::snprintf(text.data(), text.size(), "0x%03zX", offset);
    return text.data();
}

// Each character of the name's tail is lower-cased and compared with the lower-case suffix, so
// "PROFILE.JSON" matches.
bool isJsonProfileName(std::string_view fileName) {
    constexpr std::string_view suffix = ".json";
    if (fileName.size() < suffix.size()) return false;
    const auto tail = fileName.substr(fileName.size() - suffix.size());
    return std::equal(tail.begin(), tail.end(), suffix.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// Settings are read from the parsed parameters, and the lamp type chooses their families. Macros
// and carried bytes come from state.image after the fold, not from `image`, so damaged sections
// show their defaults here too.
ProfileDocument profileDocument(const DeviceImage& image, const skin::TextLookup& english) {
    // Read as the window reads it; what it shows is what an Apply would write.
    editor::EditorState state;
    (void)editor::takeImage(state, image);  // damaged sections read as the built-in defaults, as the window shows
    editor::codeListsFromDataBuf(state);
    const config::Parameters parameters = editor::readParameters(state);
    editor::foldIntoImage(state);
    const DeviceImage& shown = state.image;

    ProfileDocument document;
    for (const auto& field : fieldsOf(familiesFor(parameters.ledType == config::LedType::Normal)))
        document.settings.emplace_back(field.name(), field.family->get(parameters, field.number, english));

    macros::MacroArea area;
    const auto cleared =
        area.read(std::span<const std::uint8_t>(shown).subspan<img::kMacroArea, macros::kMacroAreaSize>());
    // Slots are numbered from 1, while `names` and `cleared` are indexed from 0.
    const auto names = area.nameList();
    for (int slot = 1; slot <= static_cast<int>(macros::kSlotCount); ++slot) {
        const auto index = static_cast<std::size_t>(slot - 1);
        const auto& content = area.slot(slot).content;
        ProfileDocument::Macro macro{slot, names[index], "macro", {}};
        // A slot that read as cleared is "damaged", and a zero length byte is "empty"; neither
        // lists events.
        if (cleared[index]) {
            macro.state = "damaged";
        } else if (content[macros::kLengthByte] == 0) {
            macro.state = "empty";
        } else {
            const auto decoded = macros::decodeMacroContent(content);
            // The first decoded line is left out; on import, encodeWhenEdited puts back the
            // record's own first line ahead of the given ones.
            macro.events.assign(decoded.lines.begin() + 1, decoded.lines.end());
        }
        document.macros.push_back(std::move(macro));
    }
    for (const auto& record : state.fireRecords) {
        const auto decoded = fire::decodeFireRecord(record);
        document.fireMacros.emplace_back(decoded.lines.begin() + 1, decoded.lines.end());
    }
    // Named bits are masked to 0, which is the same mask baseImage applies on import, so an
    // unchanged export reads back equal.
    for (const auto& [offset, length] : carriedPieces()) {
        std::vector<std::uint8_t> bytes(length);
        for (std::size_t i = 0; i < length; ++i)
            bytes[i] = static_cast<std::uint8_t>(shown[offset + i] & ~bitsNamed()[offset + i]);
        document.bytes.emplace_back(offset, std::move(bytes));
    }
    return document;
}

// Writes the five members in the order readJsonProfile requires, and names each byte piece with
// byteOffsetText, which is the exact text import looks pieces up by.
void writeJsonProfile(std::ostream& out, const ProfileDocument& document) {
    JsonWriter json(out);
    json.beginObject().member("format", kProfileJsonFormat);
    json.key("settings").beginObject();
    for (const auto& [name, value] : document.settings) json.member(name, value);
    json.endObject();
    json.key("macros").beginArray();
    for (const auto& macro : document.macros) {
        json.beginObject().member("slot", macro.slot).member("name", macro.name).member("state", macro.state);
        json.key("events").beginArray();
        for (const auto& line : macro.events) json.value(line);
        json.endArray().endObject();
    }
    json.endArray();
    json.key("fire_macros").beginArray();
    for (const auto& events : document.fireMacros) {
        json.beginArray(JsonWriter::Layout::Inline);
        for (const auto& line : events) json.value(line);
        json.endArray();
    }
    json.endArray();
    json.key("bytes").beginObject();
    for (const auto& [offset, bytes] : document.bytes) json.member(byteOffsetText(offset), hexText(bytes));
    json.endObject().endObject();
}

namespace {

/// What a value means to the Apply: the parameter values, the button codes and the AIM level it sets.
struct Meaning {
    config::ParameterEdits edits;
    editor::CodeList office, game;
    int aimLevel = 0;
    std::string error;
    friend bool operator==(const Meaning&, const Meaning&) = default;
};

// Sets one value in an empty scratch editor state, seeded with the current AIM level so that an
// AIM key reads the same level. This lets the read-back accept two spellings of the same setting
// value.
Meaning meaningOf(const FieldRef& field, std::string_view value, int aimLevel, const skin::TextLookup& english) {
    Meaning meaning;
    editor::EditorState scratch;
    scratch.aimLevel = aimLevel;
    SettingEdits target{meaning.edits, scratch, english};
    meaning.error = field.family->set(target, field.number, value);
    meaning.office = scratch.officeCodes;
    meaning.game = scratch.gameCodes;
    meaning.aimLevel = scratch.aimLevel;
    return meaning;
}

/// The image the carried bytes give, with sound checksums and complements, so that nothing of it is
/// repaired when the window takes it.
DeviceImage baseImage(const std::vector<std::pair<std::size_t, std::vector<std::uint8_t>>>& pieces) {
    DeviceImage base{};
    for (const auto& [offset, bytes] : pieces) {
        for (std::size_t i = 0; i < bytes.size(); ++i)
            base[offset + i] = static_cast<std::uint8_t>(bytes[i] & ~bitsNamed()[offset + i]);
    }
    for (const auto& pair : config::kParameterBPairs) {
        const std::size_t at = img::kParameterB + pair.offsetInSection;
        base[at + 1] = static_cast<std::uint8_t>(0xFF - base[at]);
    }
    for (const auto& info : config::kSections)
        config::writeChecksum(info.id, std::span<std::uint8_t>(base).subspan(info.imageOffset, info.size));
    return base;
}

/// The strings of a document's "events" array; nothing when it is not an array of strings (the read-back
/// check then refuses it).
std::optional<macros::EventList> eventLines(const JsonValue* events) {
    if (events == nullptr || events->kind() != JsonValue::Kind::Array) return std::nullopt;
    macros::EventList lines;
    for (const auto& item : events->items()) {
        if (item.kind() != JsonValue::Kind::String) return std::nullopt;
        lines.push_back(item.string());
    }
    return lines;
}

/// Encodes `given` (event lines 1 .. n) into `record` through the codec, keeping the record's release
/// mode and delay-mode line, when they differ from the lines the record holds. A line the codec cannot
/// take, or events that do not fit, are problems at `path` and leave the record as it was.
template <typename Encode>
void encodeWhenEdited(const macros::DecodedMacro& held, const macros::EventList& given, std::size_t recordSize,
                      const std::string& path, DocumentReader& reader, Encode encode) {
    if (std::equal(given.begin(), given.end(), held.lines.begin() + 1, held.lines.end())) return;
    macros::EventList lines{held.lines.front()};
    lines.insert(lines.end(), given.begin(), given.end());
    const auto result = encode(lines, held.releaseMode.value_or(macros::ReleaseMode::Continue));
    switch (result.status) {
        case macros::EncodeStatus::Encoded:
        case macros::EncodeStatus::Empty: return;
        case macros::EncodeStatus::BadLine:
            reader.problem(path + "/" + std::to_string(result.line - 1), "the mouse cannot take this event line");
            return;
        case macros::EncodeStatus::TooLong:
            reader.problem(path, "the events need at least " + std::to_string(result.eventBytes) +
                                     " bytes; this macro holds " + std::to_string(macros::maxEventBytes(recordSize)));
            return;
    }
}

/// Image bytes whose carried value an import does not hold to: the records whose events were encoded anew.
using EncodedBytes = std::array<bool, config::kImageSize>;

/// The macros and fire macros whose event lines the document changed, encoded into the editor's copies
/// of their areas as the macro page and the fire page encode them.
EncodedBytes encodeEditedEvents(const JsonValue& root, editor::EditorState& state, DocumentReader& reader) {
    EncodedBytes encoded{};
    const auto mark = [&](std::size_t offset, std::size_t size) {
        std::fill_n(encoded.begin() + static_cast<std::ptrdiff_t>(offset), size, true);
    };
    constexpr std::size_t kNameSize = macros::kSlotSize - macros::kMacroContentSize;
    const auto& givenMacros = root.find("macros")->items();
    for (std::size_t i = 0; i < givenMacros.size() && i < macros::kSlotCount; ++i) {
        const auto given =
            givenMacros[i].kind() == JsonValue::Kind::Object ? eventLines(givenMacros[i].find("events")) : std::nullopt;
        if (!given) continue;
        macros::MacroArea area;
        (void)area.read(state.macroAreaCopy);  // a damaged content reads as cleared, as the window shows it
        auto content = area.slot(static_cast<int>(i) + 1).content;
        const auto held = macros::decodeMacroContent(content);
        encodeWhenEdited(held, *given, macros::kMacroContentSize, "/macros/" + std::to_string(i) + "/events", reader,
                         [&](const macros::EventList& lines, macros::ReleaseMode release) {
                             const auto result = macros::encodeEventList(lines, release, content);
                             if (result.ok()) {
                                 // Within each slot, the content follows the name. For index 2,
                                 // the content starts at 2 * kSlotSize + kNameSize in the area and
                                 // at kMacroArea plus that in the image.
                                 const std::size_t at = i * macros::kSlotSize + kNameSize;
                                 std::copy(content.begin(), content.end(),
                                           state.macroAreaCopy.begin() + static_cast<std::ptrdiff_t>(at));
                                 mark(img::kMacroArea + at, content.size());
                             }
                             return result;
                         });
    }
    const auto& givenFire = root.find("fire_macros")->items();
    for (std::size_t k = 0; k < givenFire.size() && k < state.fireRecords.size(); ++k) {
        const auto given = eventLines(&givenFire[k]);
        if (!given) continue;
        // The record is changed in place in state.fireRecords and copied to the same offset in
        // fireAreaCopy.
        auto& record = state.fireRecords[k];
        encodeWhenEdited(
            fire::decodeFireRecord(record), *given, fire::kFireRecordSize, "/fire_macros/" + std::to_string(k), reader,
            [&](const macros::EventList& lines, macros::ReleaseMode release) {
                const auto result = fire::encodeFireEventList(lines, release, record);
                if (result.ok()) mark(img::kFireMacroArea + k * fire::kFireRecordSize, record.size());
                std::copy(record.begin(), record.end(),
                          state.fireAreaCopy.begin() + static_cast<std::ptrdiff_t>(k * fire::kFireRecordSize));
                return result;
            });
    }
    return encoded;
}

}  // namespace

// Returns early when the text does not parse, the top-level members are wrong, the format differs,
// or "settings" is not an object. It then gathers every structural problem before running the
// Apply, and refuses the document if any problem was found. The image is set only when no problem
// remains.
JsonProfileRead readJsonProfile(std::string_view textIn, const skin::TextLookup& english) {
    JsonProfileRead result;
    const auto parsed = text::parseJson(textIn);
    if (!parsed.ok()) {
        result.problems.push_back("not a JSON document: " + parsed.error);
        return result;
    }
    const JsonValue& root = parsed.value;
    DocumentReader reader;
    if (!reader.members(root, "", {"format", "settings", "macros", "fire_macros", "bytes"})) {
        result.problems = std::move(reader.problems);
        return result;
    }
    const JsonValue& format = *root.find("format");
    if (format.kind() != JsonValue::Kind::Number || format.number() != kProfileJsonFormat) {
        const std::string said =
            format.kind() == JsonValue::Kind::Number ? std::to_string(format.number()) : "not a number";
        result.problems.push_back("/format: this is format " + said + "; this kqm2710ctl reads format " +
                                  std::to_string(kProfileJsonFormat));
        return result;
    }

    // The settings, as text, each known and none missing.
    const JsonValue& settings = *root.find("settings");
    if (settings.kind() != JsonValue::Kind::Object) {
        reader.problem("/settings", kindMismatch("an object", settings));
        result.problems = std::move(reader.problems);
        return result;
    }
    // The lamp is read from the document itself, because the field list depends on it. Anything
    // but the string "normal" picks the default families.
    const JsonValue* lamp = settings.find("lighting.lamp");
    const bool normalLamp = lamp != nullptr && lamp->kind() == JsonValue::Kind::String && lamp->string() == "normal";
    const auto fields = fieldsOf(familiesFor(normalLamp));
    std::vector<std::pair<FieldRef, std::string>> values;
    // Each member is matched to a field by name; unknown names and non-string values are reported,
    // and the rest are kept for the Apply.
    for (const auto& [name, value] : settings.members()) {
        const std::string& wanted = name;  // clang's lambdas do not capture structured bindings
        const auto field =
            std::find_if(fields.begin(), fields.end(), [&](const FieldRef& f) { return f.name() == wanted; });
        const std::string path = "/settings" + text::jsonPointerStep(name);
        if (field == fields.end()) {
            reader.problem(path, "no such setting");
        } else if (const std::string* text = reader.string(value, path)) {
            values.emplace_back(*field, *text);
        }
    }
    for (const auto& field : fields) {
        if (settings.find(field.name()) == nullptr) reader.problem("/settings/" + field.name(), "missing");
    }

    // The carried bytes: every piece, whole.
    const JsonValue& bytes = *root.find("bytes");
    std::vector<std::pair<std::size_t, std::vector<std::uint8_t>>> pieces;
    if (bytes.kind() != JsonValue::Kind::Object) {
        reader.problem("/bytes", kindMismatch("an object", bytes));
    } else {
        // Names must match byteOffsetText exactly: a piece at 243 is "0x0F3", so "0xF3" or "0x0f3"
        // is reported as unknown.
        const auto expected = carriedPieces();
        for (const auto& [name, value] : bytes.members()) {
            const std::string path = "/bytes" + text::jsonPointerStep(name);
            const std::string& wanted = name;
            const auto piece = std::find_if(expected.begin(), expected.end(),
                                            [&](const auto& p) { return byteOffsetText(p.first) == wanted; });
            if (piece == expected.end()) {
                reader.problem(path, "no bytes are carried from here (the pieces are named as the export names them)");
                continue;
            }
            const std::string* text = reader.string(value, path);
            if (text == nullptr) continue;
            const auto hex = parseHex(*text);
            // The text must decode and have exactly the piece's length; a 32-byte piece needs 64
            // digits.
            if (!hex || hex->size() != piece->second) {
                reader.problem(path, "give " + std::to_string(piece->second) + " bytes as " +
                                         std::to_string(2 * piece->second) + " hex digits");
                continue;
            }
            pieces.emplace_back(piece->first, *hex);
        }
        for (const auto& [offset, length] : expected) {
            if (bytes.find(byteOffsetText(offset)) == nullptr)
                reader.problem("/bytes/" + byteOffsetText(offset), "missing");
        }
    }
    // Only the kind of these arrays is checked here; their items are checked when the result is
    // read back.
    for (const char* view : {"macros", "fire_macros"}) {
        if (root.find(view)->kind() != JsonValue::Kind::Array)
            reader.problem(std::string("/") + view, kindMismatch("an array", *root.find(view)));
    }
    if (!reader.problems.empty()) {
        result.problems = std::move(reader.problems);
        return result;
    }

    // The window's Apply over the carried bytes: as read, then every field set.
    editor::EditorState state;
    (void)editor::takeImage(state, baseImage(pieces));  // sound: checksums and complements were made for it
    editor::codeListsFromDataBuf(state);
    // Every field is set afterwards. Starting from the base image's own parameters leaves no edit
    // undefined.
    state.parameters = config::editsOf(editor::readParameters(state));
    SettingEdits target{state.parameters, state, english};
    // The AIM level first: an AIM key button takes it as it is set.
    std::stable_partition(values.begin(), values.end(),
                          [](const auto& v) { return v.first.family->stem == "aim.cpi"; });
    // A failing value is reported, and the remaining values are still set.
    for (const auto& [field, value] : values) {
        if (auto error = field.family->set(target, field.number, value); !error.empty())
            reader.problem("/settings/" + field.name(), error);
    }
    const EncodedBytes encoded = encodeEditedEvents(root, state, reader);
    if (!reader.problems.empty()) {
        result.problems = std::move(reader.problems);
        return result;
    }
    editor::applyParameters(state);
    std::vector<const SettingFamily*> families;
    families.reserve(values.size());
    for (const auto& [field, value] : values) families.push_back(field.family);
    // checkRules sees only the families the document set, and the image as applied. Each line of
    // its text becomes one problem, and an empty text adds none.
    const auto rules = checkRules(families, config::decode(state.dataBuf));
    std::istringstream ruleLines(rules);
    for (std::string line; std::getline(ruleLines, line);) reader.problem("/settings", line);

    // Read back: every value must mean what the document says, and the shown macros be those of the bytes.
    const ProfileDocument back = profileDocument(state.image, english);
    for (const auto& [field, value] : values) {
        const std::string fieldName = field.name();
        const auto readBack = std::find_if(back.settings.begin(), back.settings.end(),
                                           [&](const auto& s) { return s.first == fieldName; });
        // This happens when the applied image reads as the other lamp type, whose families do not
        // include this field.
        if (readBack == back.settings.end()) {
            reader.problem("/settings/" + field.name(), "the mouse's lamp has no such setting");
            continue;
        }
        // A value passes when it reads back word for word, or when both texts set the same things
        // under the current AIM level.
        if (readBack->second == value || meaningOf(field, value, state.aimLevel, english) ==
                                             meaningOf(field, readBack->second, state.aimLevel, english))
            continue;
        reader.problem(
            "/settings/" + field.name(),
            "the mouse cannot hold '" + value + "' with these settings: it reads back as '" + readBack->second + "'");
    }
    // A carried byte that reads back differently, outside the re-encoded records, means the
    // document set a named bit that baseImage masked away. For example, 0x01 where bit 0 is named
    // reads back as 0x00.
    for (const auto& entry : pieces) {
        const std::size_t at = entry.first;
        const auto& piece = entry.second;
        const auto readBack =
            std::find_if(back.bytes.begin(), back.bytes.end(), [&](const auto& p) { return p.first == at; });
        const auto kept = [&] {
            for (std::size_t i = 0; i < piece.size(); ++i)
                if (!encoded[at + i] && readBack->second[i] != piece[i]) return false;
            return true;
        };
        // The end check comes first, so kept() never reads through a missing piece.
        if (readBack != back.bytes.end() && !kept())
            reader.problem(
                "/bytes/" + byteOffsetText(at),
                "bits that a setting names must be 0 here (they read back as " + hexText(readBack->second) + ")");
    }
    // The read-back is written and parsed again so that given and shown macros are compared as
    // whole JSON values. Import only encodes events, so a name, state or slot that differs from
    // the image's is reported.
    std::ostringstream backText;
    writeJsonProfile(backText, back);
    const auto backRoot = text::parseJson(backText.str());
    // Builds the message's picture of what the mouse would hold, with each event line quoted and
    // the lines joined by ", ".
    const auto heldText = [&](std::string_view view, std::size_t i) {
        const auto events = [](const std::vector<std::string>& lines) {
            std::string text;
            for (const auto& line : lines) text += (text.empty() ? "" : ", ") + JsonWriter::quoted(line);
            return "events [" + text + "]";
        };
        if (view == "fire_macros") return events(back.fireMacros[i]);
        const auto& macro = back.macros[i];
        return "name " + JsonWriter::quoted(macro.name) + ", state \"" + macro.state + "\", " + events(macro.events);
    };
    for (const char* view : {"macros", "fire_macros"}) {
        const auto& given = root.find(view)->items();
        const auto& shown = backRoot.value.find(view)->items();
        // Walks the longer of the two arrays: an extra given entry has no macro, and a missing one
        // is reported with what the mouse would hold.
        for (std::size_t i = 0; i < std::max(given.size(), shown.size()); ++i) {
            if (i < given.size() && i < shown.size() && given[i] == shown[i]) continue;
            reader.problem(std::string("/") + view + "/" + std::to_string(i),
                           i < shown.size() ? "the mouse would hold it as " + heldText(view, i)
                                            : std::string("there is no such macro"));
        }
    }
    result.problems = std::move(reader.problems);
    // On any problem, the result keeps its zeroed image.
    if (result.ok()) result.image = state.image;
    return result;
}

// A read failure becomes the only problem, carrying the reader's detail. Otherwise the bytes are
// viewed as text for the length of the call.
JsonProfileRead loadJsonProfile(const std::filesystem::path& path, const skin::TextLookup& english) {
    std::vector<std::uint8_t> bytes;
    if (auto read = files::readFilePrefix(path, kMaxFileBytes + 1, bytes); !read) {
        JsonProfileRead result;
        result.problems.push_back(read.detail);
        return result;
    }
    return readJsonProfile(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), english);
}

}  // namespace kqm::profiles
