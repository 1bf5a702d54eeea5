/*
 * Runs the "library" subcommands of the command-line tool. runLibrary finds the verb in kVerbs,
 * parses the remaining words against that verb's CommandSyntax, and calls its run function. list
 * and show only read: readLibrary loads a named file, the user's file, or the built-in default.
 * export and import change the library through openForChange, which loads a PcMacroLibrary from a
 * folder. report then turns the LibraryResult into messages on err and an exit code.
 */
#include "cli/LibraryCommands.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <iomanip>
#include <optional>

#include "cli/ArgumentSyntax.h"
#include "cli/ExitCode.h"
#include "cli/TerminalText.h"
#include "config/DataFolder.h"
#include "files/FileIo.h"
#include "macros/DefaultMacroLibrary.h"
#include "macros/MacroCodec.h"
#include "macros/PcMacroLibrary.h"

namespace kqm::cli {

namespace {

namespace fs = std::filesystem;

// $XDG_DATA_HOME is printed as literal text here; it is not expanded.
constexpr std::string_view kLibraryUsage =
    "Usage: kqm2710ctl library list [FILE]\n"
    "       kqm2710ctl library show N [FILE]\n"
    "       kqm2710ctl library export N|all OUT [--library FILE]\n"
    "       kqm2710ctl library import [--all] IN [--library FILE]\n\n"
    "The PC macro library. FILE (or --library FILE) is a library file; without it the user's library\n"
    "("
    "$XDG_DATA_HOME/kqm2710-editor/KQM2710-Macro.bin"
    ") is used, and list and show fall back to the\n"
    "built-in default library when there is none yet. N counts from 0. 'export N' writes one macro,\n"
    "'export all' every macro; 'import' adds the one macro of IN, 'import --all' replaces the library with IN.\n";

struct ErrorText {
    macros::LibraryError error;
    std::string_view text;
};
// report searches this table in order. An error with no entry is shown as "failed".
constexpr std::array<ErrorText, 10> kErrorTexts{{
    {macros::LibraryError::LibraryFull, "the library is full"},
    {macros::LibraryError::NoSelection, "no macro with that number"},
    {macros::LibraryError::EmptyName, "the macro has no name"},
    {macros::LibraryError::NameTooLong, "the name is longer than 16 characters"},
    {macros::LibraryError::InvalidName, "the name is not valid text"},
    {macros::LibraryError::DuplicateName, "This macro already exists"},
    {macros::LibraryError::ReadFailed, "the file cannot be read"},
    {macros::LibraryError::EmptyFile, "the file holds no macro"},
    {macros::LibraryError::WriteFailed, "the file cannot be written; nothing was changed"},
    {macros::LibraryError::NotLoaded, "the library file could not be read, so it is not changed"},
}};

// A damaged file that was kept aside is mentioned even when the command succeeded. ReadFailed and
// EmptyFile give kExitBadFile and every other error gives kExitFailure; a non-empty detail is
// appended after a colon.
int report(CliEnvironment& env, const macros::LibraryResult& result) {
    if (!result.keptAside.empty()) {
        env.err << "kqm2710ctl library: the damaged library file was kept as " << terminalText(result.keptAside)
                << "; the changed library is a new file.\n";
    }
    if (result.ok()) return kExitOk;
    std::string_view text = "failed";
    for (const auto& e : kErrorTexts) {
        if (e.error == result.error) text = e.text;
    }
    env.err << "kqm2710ctl library: " << text << (result.detail.empty() ? "" : ": " + result.detail) << '\n';
    return result.error == macros::LibraryError::ReadFailed || result.error == macros::LibraryError::EmptyFile
               ? kExitBadFile
               : kExitFailure;
}

// Accepts only a whole, non-negative decimal. from_chars takes no '+' and no spaces, the end check
// rejects "3x", and the sign check rejects "-1". An empty or out-of-range string makes from_chars
// fail, so these all give nullopt.
std::optional<int> parseIndex(const std::string& text) {
    int value = -1;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

int usage(CliEnvironment& env, std::string_view what) {
    env.err << "kqm2710ctl library: " << what << "\n\n" << kLibraryUsage;
    return kExitUsage;
}

/// The library to read: a given file, the user's file, or the built-in default library.
struct ReadLibrary {
    macros::MacroLibrary library;
    std::string source;
    // kExitOk, or kExitBadFile when the file could not be read; library and source are then left
    // unset.
    int code = kExitOk;
};

// The built-in default stands in only when no FILE was named and the user's file is absent. An
// exists() error also counts as absent, since that overload then returns false. A named file that
// cannot be read is an error, not a fallback.
ReadLibrary readLibrary(const std::optional<fs::path>& file, CliEnvironment& env) {
    ReadLibrary out;
    const fs::path path = file ? *file : macros::libraryFilePath(config::userDataFolder());
    std::error_code ec;
    if (!file && !fs::exists(path, ec)) {
        out.library = macros::defaultMacroLibrary();
        out.source = "the built-in default library";
        return out;
    }
    std::vector<std::uint8_t> bytes;
    if (auto read = files::readFilePrefix(path, macros::kLibraryFileSize, bytes); !read) {
        env.err << "kqm2710ctl library: cannot read the library: " << read.detail << '\n';
        out.code = kExitBadFile;
        return out;
    }
    // At most kLibraryFileSize bytes are laid over a default-constructed MacroLibrary, and
    // closeGaps runs before anything is listed or shown.
    out.library.overlay(bytes);
    out.library.closeGaps();
    out.source = path.string();
    return out;
}

/// The user's library (or the one named), loaded for a change.
std::optional<macros::PcMacroLibrary> openForChange(const std::optional<fs::path>& file, CliEnvironment& env) {
    // A bare file name has an empty parent path, so the current folder is used.
    fs::path folder = file ? file->parent_path() : config::userDataFolder();
    if (folder.empty()) folder = ".";
    std::string error;
    if (!config::ensureFolder(folder, error)) {
        env.err << "kqm2710ctl library: " << error << '\n';
        return std::nullopt;
    }
    macros::PcMacroLibrary library(folder);
    // PcMacroLibrary is built from the folder alone, so a named file can only be the one it
    // manages if it is called kLibraryFileName.
    if (file && file->filename() != macros::kLibraryFileName) {
        env.err << "kqm2710ctl library: a library file to change must be called " << macros::kLibraryFileName << '\n';
        return std::nullopt;
    }
    // The library file is written by the change itself: a command that fails creates no file.
    const auto loaded = library.load(macros::MissingLibrary::UseDefaults);
    // An unreadable file stops the change. A damaged one only gives a warning, and the change goes
    // on from the built-in library.
    if (loaded.outcome == macros::LoadOutcome::ReadFailed) {
        env.err << "kqm2710ctl library: cannot read " << library.filePath().string() << ": " << loaded.detail << '\n';
        return std::nullopt;
    }
    if (loaded.outcome == macros::LoadOutcome::Damaged) {
        env.err << "kqm2710ctl library: " << terminalText(library.filePath().string())
                << " is damaged; the built-in library stands in for it, and a change keeps the damaged file aside.\n";
    }
    return library;
}

std::string releaseText(const macros::MacroContent& content) {
    // Any release-mode byte other than Stop reads as playing on.
    return content[macros::kReleaseModeByte] == static_cast<std::uint8_t>(macros::ReleaseMode::Stop)
               ? "stops on release"
               : "plays on after release";
}

std::optional<fs::path> fileOperand(const ParsedArguments& arguments, std::size_t index) {
    // index is where FILE may sit among the operands: 0 for list, 1 for show.
    if (arguments.operands.size() <= index) return std::nullopt;
    return fs::path(arguments.operands[index]);
}

int runList(const ParsedArguments& arguments, CliEnvironment& env) {
    const auto read = readLibrary(fileOperand(arguments, 0), env);
    if (read.code != kExitOk) return read.code;
    env.out << "Library: " << read.source << " (" << read.library.count() << " macros)\n";
    const auto rows = read.library.rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& content = read.library.entry(static_cast<int>(i)).content;
        // The length byte is one more than the number of event bytes, so 5 shows 4 and 0 shows 0,
        // not -1.
        const int events = content[macros::kLengthByte] > 0 ? content[macros::kLengthByte] - 1 : 0;
        env.out << std::setw(3) << i << "  " << terminalText(rows[i]) << "  (" << events << " event bytes, "
                << releaseText(content) << ")\n";
    }
    return kExitOk;
}

int runShow(const ParsedArguments& arguments, CliEnvironment& env) {
    const auto& operands = arguments.operands;
    // operands[0] exists because the show syntax requires one operand. The number's form is
    // checked before the file is read, and its range against count() after.
    const auto index = parseIndex(operands[0]);
    if (!index) return usage(env, "'" + operands[0] + "' is not a macro number");
    const auto read = readLibrary(fileOperand(arguments, 1), env);
    if (read.code != kExitOk) return read.code;
    if (*index >= read.library.count()) {
        env.err << "kqm2710ctl library: no macro " << *index << " (the library holds " << read.library.count() << ")\n";
        return kExitFailure;
    }
    const auto& entry = read.library.entry(*index);
    // The first decoded line is the delay mode line, and each later line is an event, shown beside
    // its rowText. A record whose decoding stopped early still shows what was decoded, followed by
    // the offset where it stopped.
    const auto decoded = macros::decodeMacroContent(entry.content);
    env.out << "Macro " << *index << ": " << terminalText(macros::nameToUtf8(entry.name)) << "\n"
            << "Release: " << releaseText(entry.content) << "\n"
            << "Delay mode line: " << (decoded.lines.empty() ? std::string() : decoded.lines.front()) << "\n"
            << "Events (event line | row text):\n";
    for (std::size_t i = 1; i < decoded.lines.size(); ++i) {
        env.out << "  " << std::left << std::setw(28) << decoded.lines[i] << std::right << "| "
                << macros::rowText(decoded.lines[i]) << '\n';
    }
    if (decoded.status != macros::DecodeStatus::Complete) {
        env.out << "  (the record is damaged from byte " << decoded.stopOffset << " on)\n";
    }
    return kExitOk;
}

std::optional<fs::path> libraryOption(const ParsedArguments& arguments) {
    const auto file = arguments.value("--library");
    return file ? std::optional<fs::path>(*file) : std::nullopt;
}

int runExport(const ParsedArguments& arguments, CliEnvironment& env) {
    const auto& operands = arguments.operands;
    // Export also goes through openForChange, so a damaged library gets its warning, and an
    // invalid N is reported only after the library is open.
    auto library = openForChange(libraryOption(arguments), env);
    if (!library) return kExitFailure;
    macros::LibraryResult result;
    // The success message names the path that exportFilePath derives from OUT, worked out before
    // the export runs.
    fs::path target = macros::exportFilePath(operands[1]);
    if (operands[0] == "all") {
        result = library->exportAll(operands[1]);
    } else if (const auto index = parseIndex(operands[0])) {
        result = library->exportOne(*index, operands[1]);
    } else {
        return usage(env, "'" + operands[0] + "' is neither a macro number nor all");
    }
    if (const int code = report(env, result); code != kExitOk) return code;
    env.out << "Exported to " << target.string() << '\n';
    return kExitOk;
}

int runImport(const ParsedArguments& arguments, CliEnvironment& env) {
    auto library = openForChange(libraryOption(arguments), env);
    if (!library) return kExitFailure;
    const auto& in = arguments.operands[0];
    // With --all, IN goes to importAll, which replaces the library; otherwise importOne adds IN's
    // single macro. The count printed afterwards is that of the changed library.
    const auto result = arguments.has("--all") ? library->importAll(in) : library->importOne(in);
    if (const int code = report(env, result); code != kExitOk) return code;
    env.out << "Imported into " << library->filePath().string() << " (" << library->count() << " macros)\n";
    return kExitOk;
}

constexpr std::array<CommandOption, 1> kExportOptions{{{"--library", "", "FILE"}}};
constexpr std::array<CommandOption, 2> kImportOptions{{{"--all", "", ""}, {"--library", "", "FILE"}}};

struct Verb {
    std::string_view name;
    CommandSyntax syntax;
    int (*run)(const ParsedArguments& arguments, CliEnvironment& env);
};

// Each syntax holds the verb's options, its operand bounds and the message for a wrong operand
// count. The bounds match the usage text: list 0 to 1, show 1 to 2, export 2, import 1. run is
// called only after parseArguments has accepted the words.
constexpr std::array<Verb, 4> kVerbs{{
    {"list", {{}, 0, 1, ""}, runList},
    {"show", {{}, 1, 2, "show needs a macro number"}, runShow},
    {"export", {kExportOptions, 2, 2, "export needs N or all, and an output file"}, runExport},
    {"import", {kImportOptions, 1, 1, "import needs one file"}, runImport},
}};

}  // namespace

std::string_view libraryUsage() { return kLibraryUsage; }

// Gives a caller a verb's options before full parsing. An empty word list or an unknown verb gives
// an empty span.
std::span<const CommandOption> libraryOptions(std::span<const std::string> words) {
    if (words.empty()) return {};
    const auto verb = std::find_if(kVerbs.begin(), kVerbs.end(), [&](const Verb& v) { return v.name == words[0]; });
    return verb == kVerbs.end() ? std::span<const CommandOption>() : verb->syntax.options;
}

int runLibrary(const std::vector<std::string>& operands, CliEnvironment& env) {
    if (operands.empty()) return usage(env, "say what to do");
    const std::string& name = operands[0];
    const auto verb = std::find_if(kVerbs.begin(), kVerbs.end(), [&](const Verb& v) { return v.name == name; });
    if (verb == kVerbs.end()) return usage(env, "unknown library command '" + name + "'");
    // The verb word itself is dropped, so each run function sees its own operands starting at
    // index 0. A parse error is printed with the usage text and gives kExitUsage.
    const auto parsed = parseArguments(std::span<const std::string>(operands).subspan(1), verb->syntax);
    if (!parsed.ok()) return usage(env, std::string(verb->name) + ": " + parsed.error);
    return verb->run(parsed.arguments, env);
}

}  // namespace kqm::cli
