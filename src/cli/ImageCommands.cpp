/*
 * Runs the read, write, restore and dump subcommands, each on the whole configuration image. Each
 * command that needs the mouse opens a MouseSession and, when a session step fails, returns that
 * step's exit code to the shell as it is. write and restore read the mouse before writing, keep a
 * backup unless --no-backup is given, and then write the image through session.writeImage. dump
 * takes the image from the mouse or from a file and names button codes from the built-in language
 * tables and the user's fire script list.
 */
#include "cli/ImageCommands.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

#include "cli/ImageDump.h"
#include "cli/ImageJson.h"
#include "cli/ProfileInput.h"
#include "cli/TerminalText.h"
#include "config/DataBuf.h"
#include "config/DataFolder.h"
#include "config/FactoryImages.h"
#include "config/ProfileFile.h"
#include "device/StoredIds.h"
#include "fire/FireScriptFile.h"
#include "skin/LanguageTables.h"

namespace kqm::cli {

namespace {

// The file name that stands for standard output in read and standard input in dump.
constexpr std::string_view kStandardStream = "-";

/// What names a button function: the language's texts and the user's fire macro script list.
struct Naming {
    // Members are built in declaration order, so `scripts` exists before the constructor body
    // loads it. runDump keeps the Naming object in scope until the dump is written.
    skin::LanguageTables languages = skin::LanguageTables::builtIn();
    fire::FireScriptFile scripts{config::userDataFolder()};
    std::vector<keys::KeyCode> scriptCodes;

    explicit Naming(int language, DumpNaming& out) {
        (void)scripts.load();  // without a readable file the codes are named without script numbers
        scriptCodes = scripts.keyCodes();
        out = {languages.textLookup(language), scripts.found(), scriptCodes};
    }
};

}  // namespace

// With -o - the raw image bytes go to standard output with nothing around them. The stream is
// flushed and checked, so a write error there ends with exit code 1.
int runRead(const ParsedArguments& arguments, CliEnvironment& env) {
    const auto output = arguments.value("--output");
    if (!output) {
        env.err << "kqm2710ctl read: the output file is missing (-o FILE, or -o - for standard output)\n"
                   "Try 'kqm2710ctl read --help'.\n";
        return kExitUsage;
    }
    MouseSession session(env);
    config::DeviceImage image{};
    if (const auto code = session.readImage(image); code != kExitOk) return code;
    if (*output == kStandardStream) {
        env.out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
        env.out.flush();
        if (!env.out) {
            env.err << "Cannot write the profile to standard output.\n";
            return kExitFailure;
        }
        return kExitOk;
    }
    if (const auto saved = config::saveProfile(*output, image); !saved) {
        env.err << "Cannot write the profile: " << saved.detail << '\n';
        return kExitFailure;
    }
    env.out << "Read the mouse into " << *output << " (2048 bytes).\n";
    return kExitOk;
}

// The file is first laid over factory image 1 only to read its stored ids. The image that is
// written is built later over the mouse's current memory.
int runWrite(const ParsedArguments& arguments, CliEnvironment& env) {
    const auto input = readProfileInput(arguments.operands.front(), env, "write");
    if (input.code != kExitOk) return input.code;
    // Stored ids the id check refuses would lock the mouse out of the editor and this tool.
    const auto fileImage = config::profileFromBytes(input.bytes, config::factoryImage(1)).image;
    const device::StoredIds fileIds{fileImage[config::image::kStoredVendorId],
                                    fileImage[config::image::kStoredProductId]};
    // --force skips only this id check. A refused file ends with kExitBadFile before the mouse is
    // opened.
    if (!arguments.has("--force") && !device::idsAccepted(fileIds, config::expectedIds(), env.reserveIds)) {
        env.err << "The profile holds the ids " << int(fileIds.vendor) << ", " << int(fileIds.product)
                << ", which the editor and this tool refuse: written into the mouse, they would lock it out.\n"
                   "Write it with --force if that is what you want; 'kqm2710ctl restore factory1' undoes it.\n";
        return kExitBadFile;
    }
    MouseSession session(env);
    // The mouse is read first: a profile shorter than the memory only replaces its beginning.
    config::DeviceImage current{};
    if (const auto code = session.readImage(current); code != kExitOk) return code;
    if (!arguments.has("--no-backup")) {
        if (const auto code = session.keepBackup(current, "write"); code != kExitOk) return code;
    }
    // Bytes the file does not cover keep the values just read from the mouse.
    const auto loaded = config::profileFromBytes(input.bytes, current);
    if (const auto code = session.writeImage(loaded.image); code != kExitOk) return code;
    // The DataBuf is loaded only for its repair report; the image written is unchanged by it.
    config::DataBuf shown;
    if (shown.loadFromImage(loaded.image).any()) {
        env.out
            << "Note: the profile has damaged sections; the mouse holds them as they are in the file, and the editor "
               "shows the built-in defaults for them.\n";
    }
    env.out << "Wrote " << input.name << " into the mouse and verified it.\n";
    return kExitOk;
}

// Restores a factory image or the built-in defaults. Ids the id check refuses are accepted here,
// so a mouse locked by its stored ids can still be restored.
int runRestore(const ParsedArguments& arguments, CliEnvironment& env) {
    struct Choice {
        std::string_view name;
        int factoryImage;  // 0 = the built-in defaults
    };
    // A factoryImage of 0 selects the defaults, which are laid over the mouse's current memory; 1
    // to 3 select whole factory images.
    constexpr std::array<Choice, 4> kChoices{{{"factory1", 1}, {"factory2", 2}, {"factory3", 3}, {"defaults", 0}}};
    const std::string& wanted = arguments.operands.front();
    const auto choice =
        std::find_if(kChoices.begin(), kChoices.end(), [&](const Choice& c) { return c.name == wanted; });
    if (choice == kChoices.end()) {
        env.err << "kqm2710ctl restore: unknown choice '" << wanted << "'\nTry 'kqm2710ctl restore --help'.\n";
        return kExitUsage;
    }
    MouseSession session(env);
    const bool backup = !arguments.has("--no-backup");
    config::DeviceImage current{};
    // The built-in defaults replace the parameter sections and the macros; the rest stays as the mouse has
    // it, so the mouse is read for them as for the backup.
    if (backup || choice->factoryImage == 0) {
        if (const auto code = session.readImage(current, MouseSession::RefusedIds::Accept); code != kExitOk)
            return code;
        if (backup) {
            if (const auto code = session.keepBackup(current, "restore-" + std::string(choice->name)); code != kExitOk)
                return code;
        }
    } else {
        // No contents are needed when a factory image is written without a backup, so the session
        // only connects and leaves before the write.
        if (const auto code = session.connect(MouseSession::RefusedIds::Accept); code != kExitOk) return code;
        session.leave();
    }
    const config::DeviceImage image =
        choice->factoryImage == 0 ? config::withBuiltInDefaults(current) : config::factoryImage(choice->factoryImage);
    if (const auto code = session.writeImage(image); code != kExitOk) return code;
    env.out << "Restored " << choice->name << " and verified it.\n";
    return kExitOk;
}

// --lang must be a single character from 1 to 3, and "2" gives 2 by subtracting '0'. Without
// --lang, English (3) is used.
int runDump(const ParsedArguments& arguments, CliEnvironment& env) {
    int language = 3;
    if (const auto lang = arguments.value("--lang")) {
        if (lang->size() != 1 || (*lang)[0] < '1' || (*lang)[0] > '3') {
            env.err << "kqm2710ctl dump: --lang takes 1 (simplified Chinese), 2 (traditional Chinese) or 3 (English)\n"
                       "Try 'kqm2710ctl dump --help'.\n";
            return kExitUsage;
        }
        language = (*lang)[0] - '0';
    }
    config::DeviceImage image{};
    DumpSource source;
    if (arguments.operands.empty()) {
        MouseSession session(env);
        if (const auto code = session.readImage(image); code != kExitOk) return code;
        source = {DumpSource::Kind::Mouse, session.link().path()};
    } else {
        const auto input = readProfileInput(arguments.operands.front(), env, "dump");
        if (input.code != kExitOk) return input.code;
        // A file is laid over an all-zero image, so the bytes it does not cover appear as zero in
        // the dump.
        image = config::profileFromBytes(input.bytes, config::DeviceImage{}).image;
        source = {
            arguments.operands.front() == kStandardStream ? DumpSource::Kind::StandardInput : DumpSource::Kind::File,
            input.name};
    }
    DumpNaming naming;
    const Naming names(language, naming);
    // JSON output gets the source inside the document and no text header.
    if (arguments.has("--json")) {
        dumpImageJson(env.out, image, naming, source);
        return kExitOk;
    }
    switch (source.kind) {
        case DumpSource::Kind::Mouse:
            // Only the mouse path passes through terminalText here; a file name is printed as
            // given.
            env.out << "Memory of the mouse at " << terminalText(source.name) << "\n\n";
            break;
        case DumpSource::Kind::File: env.out << "Profile " << source.name << "\n\n"; break;
        case DumpSource::Kind::StandardInput: env.out << "Profile from standard input\n\n"; break;
    }
    dumpImage(env.out, image, naming);
    return kExitOk;
}

}  // namespace kqm::cli
