/*
 * Implements the export, import and diff commands. loadSource turns an operand into a device image
 * and an exit code, taken from the mouse, a numbered backup, a JSON profile, or a 2048-byte
 * profile from a file or standard input. Export turns one image into a ProfileDocument and writes
 * it as JSON to standard output or atomically into a file. Import parses JSON, then either saves a
 * profile file or checks the stored ids, reads the mouse, keeps a backup and writes the image.
 * Diff loads two sources, compares their documents field by field and prints the differences as
 * text or JSON.
 */
#include "cli/ProfileCommands.h"

#include <charconv>
#include <sstream>
#include <vector>

#include "cli/ProfileInput.h"
#include "config/Backups.h"
#include "config/DataBuf.h"
#include "config/FactoryImages.h"
#include "config/ProfileFile.h"
#include "device/StoredIds.h"
#include "files/FileIo.h"
#include "keys/KeyCode.h"
#include "profiles/JsonProfile.h"
#include "skin/LanguageTables.h"
#include "text/JsonWriter.h"

namespace kqm::cli {

using profiles::ProfileDocument;
using text::JsonWriter;

namespace {

// Passed to textLookup by english(); every profile text read or written in this file goes through
// that one table.
constexpr int kEnglish = 3;
// An operand or --output value of "-" means the standard stream instead of a file.
constexpr std::string_view kStandardStream = "-";
constexpr std::string_view kMouse = "mouse";
constexpr std::string_view kBackupPrefix = "backup:";
// Readers are given one byte more than this, so a document that reaches the extra byte can be
// reported as too large.
constexpr std::size_t kMaxJsonBytes = 1U << 20;

skin::TextLookup english() { return skin::LanguageTables::builtIn().textLookup(kEnglish); }

/// An image from where a command was told to take it.
struct Source {
    // kExitOk when the image is usable; any other value is the exit code the command returns at
    // once, without using the image.
    int code = kExitOk;
    config::DeviceImage image{};
};

void sayProblems(CliEnvironment& env, std::string_view command, std::string_view name,
                 const std::vector<std::string>& problems) {
    for (const auto& problem : problems) env.err << "kqm2710ctl " << command << ": " << name << ": " << problem << '\n';
}

// Numbers are 1-based positions in store.list(): "backup:2" loads backups[1]. With 3 backups,
// "backup:0", "backup:4", "backup:2x" and "backup:" (from_chars fails on no digits) are all
// refused, and the message tells that there are 3.
Source fromBackup(std::string_view word, CliEnvironment& env, std::string_view command) {
    Source source;
    const auto digits = word.substr(kBackupPrefix.size());
    std::size_t number = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    const config::BackupStore store;
    const auto backups = store.list();
    // The whole rest of the word must be digits, since end must reach the last character.
    if (ec != std::errc() || end != digits.data() + digits.size() || number == 0 || number > backups.size()) {
        env.err << "kqm2710ctl " << command << ": there is no " << word << " (there are " << backups.size()
                << " backups; 'kqm2710ctl backups' lists them)\n";
        source.code = kExitBadFile;
        return source;
    }
    // A listed backup that fails to load is also a bad file, with the store's own detail.
    if (const auto loaded = store.load(backups[number - 1], source.image); !loaded) {
        env.err << "Cannot read the backup: " << loaded.detail << '\n';
        source.code = kExitBadFile;
    }
    return source;
}

/// The image of a JSON profile's text.
Source fromJson(const std::vector<std::uint8_t>& bytes, std::string_view name, CliEnvironment& env,
                std::string_view command) {
    Source source;
    const auto read = profiles::readJsonProfile(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), english());
    // Each problem gets its own line. The image is copied even on failure, but the code then keeps
    // callers from using it.
    if (!read.ok()) {
        sayProblems(env, command, name, read.problems);
        source.code = kExitBadFile;
    }
    source.image = read.image;
    return source;
}

/// The mouse, a backup ("backup:N"), standard input ("-", a profile of 2048 bytes) or a file: a JSON
/// profile when its name ends in ".json", else a profile of 2048 bytes.
Source loadSource(const std::string& word, CliEnvironment& env, std::string_view command) {
    // "mouse" opens its own session; readImage's exit code becomes the source's code.
    if (word == kMouse) {
        Source source;
        MouseSession session(env);
        source.code = session.readImage(source.image);
        return source;
    }
    // rfind at position 0 is a starts-with test, so "backup:" must be the prefix.
    if (word.rfind(kBackupPrefix, 0) == 0) return fromBackup(word, env, command);
    if (profiles::isJsonProfileName(word)) {
        // Reading one byte past the limit lets readJsonProfile see, and report, a document that is
        // too large.
        const auto input = readInputBytes(word, kMaxJsonBytes + 1, env, command);
        if (input.code != kExitOk) return {input.code, {}};
        return fromJson(input.bytes, input.name, env, command);
    }
    // readProfileInput already rejected bytes that profileFromBytes refuses, so the image taken
    // below comes from a checked read.
    const auto input = readProfileInput(word, env, command);
    if (input.code != kExitOk) return {input.code, {}};
    return {kExitOk, config::profileFromBytes(input.bytes, config::DeviceImage{}).image};
}

/// One field that differs.
struct Difference {
    std::string field;
    std::string from;
    std::string to;
};

// Joins the lines inside brackets. The first element is found by size: text is only "[" until
// something is added. {"a","b"} gives "[a, b]"; no events give "[]".
std::string eventsText(const std::vector<std::string>& events) {
    std::string text = "[";
    for (const auto& line : events) text += (text.size() > 1 ? ", " : "") + line;
    return text + "]";
}

// Only unequal values are recorded, so equal fields add nothing to the output.
void differing(std::vector<Difference>& out, std::string field, std::string from, std::string to) {
    if (from != to) out.push_back({std::move(field), std::move(from), std::move(to)});
}

// Entries are paired by index and each list stops at the shorter one. Field names and slots come
// from a, so both documents are taken to list settings and macros in the same order. Names are
// compared in quoted form, as JSON shows them.
std::vector<Difference> compare(const ProfileDocument& a, const ProfileDocument& b) {
    std::vector<Difference> out;
    for (std::size_t i = 0; i < a.settings.size() && i < b.settings.size(); ++i)
        differing(out, a.settings[i].first, a.settings[i].second, b.settings[i].second);
    for (std::size_t i = 0; i < a.macros.size() && i < b.macros.size(); ++i) {
        const std::string stem = "macro." + std::to_string(a.macros[i].slot);
        differing(out, stem + ".name", JsonWriter::quoted(a.macros[i].name), JsonWriter::quoted(b.macros[i].name));
        differing(out, stem + ".state", a.macros[i].state, b.macros[i].state);
        differing(out, stem + ".events", eventsText(a.macros[i].events), eventsText(b.macros[i].events));
    }
    for (std::size_t i = 0; i < a.fireMacros.size() && i < b.fireMacros.size(); ++i)
        differing(out, "fire.macro." + std::to_string(i + 1), eventsText(a.fireMacros[i]), eventsText(b.fireMacros[i]));
    // Carried bytes: one line per run of differing bytes.
    for (std::size_t p = 0; p < a.bytes.size() && p < b.bytes.size(); ++p) {
        const auto& [offset, left] = a.bytes[p];
        const auto& right = b.bytes[p].second;
        // i moves by one over equal bytes, or jumps past a whole run of differing bytes.
        for (std::size_t i = 0; i < left.size() && i < right.size();) {
            if (left[i] == right[i]) {
                ++i;
                continue;
            }
            // The run grows while both blocks have bytes and those bytes differ. from and to
            // collect each side's bytes as hex.
            std::size_t end = i;
            std::string from, to;
            while (end < left.size() && end < right.size() && left[end] != right[end]) {
                from += keys::hexByte(left[end]);
                to += keys::hexByte(right[end]);
                ++end;
            }
            // With offset 16, left {1,2,3,4,5} and right {1,9,9,4,6}, the run at i=1..2 is named
            // by offsets 17 and 18, with from hex(2)hex(3) and to hex(9)hex(9). The single byte at
            // i=4 gets only offset 20.
            std::string field = "bytes." + profiles::byteOffsetText(offset + i);
            if (end - i > 1) field += "-" + profiles::byteOffsetText(offset + end - 1);
            out.push_back({field, from, to});
            i = end;
        }
    }
    return out;
}

// Without --output, or with "-", the text goes to standard output, which is flushed and checked.
// Otherwise the file is replaced atomically, and a confirmation goes to out only then, so JSON on
// standard output is never mixed with it.
int writeDocument(const std::string& text, const std::optional<std::string>& output, CliEnvironment& env) {
    if (!output || *output == kStandardStream) {
        env.out << text;
        env.out.flush();
        if (!env.out) {
            env.err << "Cannot write the profile to standard output.\n";
            return kExitFailure;
        }
        return kExitOk;
    }
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    if (const auto saved = files::writeFileAtomically(*output, bytes); !saved) {
        env.err << "Cannot write the profile: " << saved.detail << '\n';
        return kExitFailure;
    }
    env.out << "Wrote the settings into " << *output << ".\n";
    return kExitOk;
}

}  // namespace

// Refuses to run without --json. With no operand it exports the mouse itself.
int runExport(const ParsedArguments& arguments, CliEnvironment& env) {
    if (!arguments.has("--json")) {
        env.err << "kqm2710ctl export: give --json (the only form it writes)\nTry 'kqm2710ctl export --help'.\n";
        return kExitUsage;
    }
    const std::string word = arguments.operands.empty() ? std::string(kMouse) : arguments.operands.front();
    const Source source = loadSource(word, env, "export");
    if (source.code != kExitOk) return source.code;
    config::DataBuf shown;
    // shown is used only to detect damaged sections; export goes on and builds the document from
    // source.image.
    if (shown.loadFromImage(source.image).any()) {
        env.err << "Note: " << word
                << " has damaged sections; they are exported as the editor shows them, with the built-in "
                   "defaults.\n";
    }
    std::ostringstream text;
    profiles::writeJsonProfile(text, profiles::profileDocument(source.image, english()));
    return writeDocument(text.str(), arguments.value("--output"), env);
}

int runImport(const ParsedArguments& arguments, CliEnvironment& env) {
    // Takes the first operand as the JSON source; any further operands are not looked at here.
    const std::string& word = arguments.operands.front();
    // One byte more than a document may have, so that the reader says it is too large.
    const auto input = readInputBytes(word, kMaxJsonBytes + 1, env, "import");
    if (input.code != kExitOk) return input.code;
    const std::string& name = input.name;
    const auto read = profiles::readJsonProfile(
        std::string_view(reinterpret_cast<const char*>(input.bytes.data()), input.bytes.size()), english());
    if (!read.ok()) {
        sayProblems(env, "import", name, read.problems);
        env.err << "Nothing was written.\n";
        return kExitBadFile;
    }
    // With --output the profile goes to a file: the mouse is not opened and the id check is
    // skipped.
    if (const auto output = arguments.value("--output")) {
        if (const auto saved = config::saveProfile(*output, read.image); !saved) {
            env.err << "Cannot write the profile: " << saved.detail << '\n';
            return kExitFailure;
        }
        env.out << "Wrote " << name << " into the profile " << *output << " (2048 bytes).\n";
        return kExitOk;
    }
    // Stored ids the id check refuses would lock the mouse out of the editor and this tool.
    const device::StoredIds ids{read.image[config::image::kStoredVendorId],
                                read.image[config::image::kStoredProductId]};
    // --force skips the check. Otherwise the stored ids must pass idsAccepted against the expected
    // ids and env.reserveIds.
    if (!arguments.has("--force") && !device::idsAccepted(ids, config::expectedIds(), env.reserveIds)) {
        env.err << "The profile holds the ids " << int(ids.vendor) << ", " << int(ids.product)
                << ", which the editor and this tool refuse: written into the mouse, they would lock it out.\n"
                   "Import it with --force if that is what you want; 'kqm2710ctl restore factory1' undoes it.\n";
        return kExitBadFile;
    }
    // Each step returns its code before the next one, so the mouse is written only after it was
    // read and, unless --no-backup is given, backed up.
    MouseSession session(env);
    config::DeviceImage current{};
    if (const auto code = session.readImage(current); code != kExitOk) return code;
    if (!arguments.has("--no-backup")) {
        if (const auto code = session.keepBackup(current, "import"); code != kExitOk) return code;
    }
    if (const auto code = session.writeImage(read.image); code != kExitOk) return code;
    env.out << "Wrote " << name << " into the mouse and verified it.\n";
    return kExitOk;
}

// Operands are loaded in order and the first failure ends the command. Only documents 0 and 1 are
// compared.
int runDiff(const ParsedArguments& arguments, CliEnvironment& env) {
    std::vector<ProfileDocument> documents;
    for (const auto& word : arguments.operands) {
        const Source source = loadSource(word, env, "diff");
        // 1 says "different" here: a mouse that did not answer as expected has a code of its own.
        if (source.code != kExitOk) return source.code == kExitFailure ? kExitReadFailed : source.code;
        documents.push_back(profiles::profileDocument(source.image, english()));
    }
    const auto differences = compare(documents[0], documents[1]);
    if (arguments.has("--json")) {
        JsonWriter json(env.out);
        // Writes {"equal": bool, "differences": [{"field","from","to"}, ...]}, with the array
        // empty when equal is true.
        json.beginObject().member("equal", differences.empty()).key("differences").beginArray();
        for (const auto& d : differences)
            json.beginObject().member("field", d.field).member("from", d.from).member("to", d.to).endObject();
        json.endArray().endObject();
    } else {
        for (const auto& d : differences) env.out << d.field << ": " << d.from << " -> " << d.to << '\n';
    }
    // Exit 0 when nothing differs, kExitFailure when anything does; the same in text and JSON
    // form.
    return differences.empty() ? kExitOk : kExitFailure;
}

}  // namespace kqm::cli
