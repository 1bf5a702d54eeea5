#include "cli/Commands.h"

#include <algorithm>
#include <array>
#include <functional>
#include <iomanip>
#include <optional>
#include <string_view>

#include "cli/DesktopCommands.h"
#include "cli/ImageDump.h"
#include "cli/LibraryCommands.h"
#include "config/DataBuf.h"
#include "config/DataFolder.h"
#include "config/FactoryImages.h"
#include "config/ProfileFile.h"
#include "device/StoredIds.h"
#include "fire/FireScriptFile.h"
#include "skin/LanguageTables.h"

namespace kqm::cli {

namespace {

using Args = std::vector<std::string>;

struct Subcommand {
    std::string_view name;
    std::string_view summary;
    std::string_view synopsis;
    std::string_view help;
    int (*run)(const Args& operands, CliEnvironment& env);
};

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

int usageError(CliEnvironment& env, std::string_view command, std::string_view what) {
    env.err << "kqm2710ctl " << command << ": " << what << "\nTry 'kqm2710ctl " << command << " --help'.\n";
    return kExitUsage;
}

int runList(const Args&, CliEnvironment& env) {
    device::MouseLink link(env.transport);
    const auto rows = link.survey();
    if (rows.empty()) {
        env.out << "No HID interfaces found.\n";
        return kExitOk;
    }
    bool found = false;
    for (const auto& row : rows) {
        const auto& i = row.info;
        env.out << (row.chosen ? "* " : "  ") << i.path << "  " << hex4(i.vendorId) << ':' << hex4(i.productId)
                << " version " << (i.versionKnown ? hex4(i.version) : "unknown") << ", interface " << i.interfaceNumber
                << ", feature reports " << i.featureReportLength << " bytes";
        if (!i.product.empty()) env.out << ", \"" << i.product << '"';
        env.out << "\n    " << device::describe(row.verdict);
        if (row.verdict == device::InterfaceVerdict::Match && !row.chosen) env.out << ", but a later one is used";
        env.out << '\n';
        found = found || row.chosen;
    }
    env.out << (found ? "* marks the interface the editor uses.\n" : "No mouse configuration interface among them.\n");
    return kExitOk;
}

int runInfo(const Args&, CliEnvironment& env) {
    MouseSession session(env);
    const auto code = session.connect();
    if (code == kExitNoMouse) return code;
    const auto& info = session.devInfo();
    const auto& id = info.identity;
    const auto& link = session.link();
    env.out << "Interface:      " << (link.isOpen() ? link.path() : std::string("(released)")) << '\n';
    if (id.outcome == device::IdentifyOutcome::EnterRefused || id.outcome == device::IdentifyOutcome::IdentifyRefused) {
        env.out << "Identity:       no answer\n";
        return code;
    }
    env.out << "Identity:       marker " << hex2(id.marker)
            << (id.marker == device::kIdentityMarker ? " (ok)" : " (wrong)") << '\n'
            << "Chip model:     " << hex2(id.chipModel) << ", chip code " << hex2(id.chipCode)
            << (id.chipCode == device::kWritableChipCode ? " (supported)" : " (not supported)") << '\n'
            << "Write enable:   " << (id.eepromFlag ? "set" : "clear") << '\n';
    if (info.outcome == device::DevInfoOutcome::Accepted || info.outcome == device::DevInfoOutcome::IdsRefused) {
        const auto expected = config::expectedIds();
        env.out << "Stored ids:     vendor " << int(info.storedIds.vendor) << ", product "
                << int(info.storedIds.product) << " (expected " << int(expected.vendor) << ", " << int(expected.product)
                << ")\n";
    }
    env.out << "Verdict:        " << (info.outcome == device::DevInfoOutcome::Accepted ? "accepted" : "refused")
            << '\n';
    if (info.outcome == device::DevInfoOutcome::Accepted) session.leave();
    return code;
}

int runRead(const Args& operands, CliEnvironment& env) {
    std::optional<std::string> output;
    for (std::size_t i = 0; i < operands.size(); ++i) {
        if ((operands[i] == "-o" || operands[i] == "--output") && i + 1 < operands.size()) {
            output = operands[++i];
        } else {
            return usageError(env, "read", "unexpected argument '" + operands[i] + "'");
        }
    }
    if (!output) return usageError(env, "read", "the output file is missing (-o FILE)");
    MouseSession session(env);
    config::DeviceImage image{};
    if (const auto code = session.readImage(image); code != kExitOk) return code;
    if (const auto saved = config::saveProfile(*output, image); !saved) {
        env.err << "Cannot write the profile: " << saved.error << '\n';
        return kExitFailure;
    }
    env.out << "Read the mouse into " << *output << " (2048 bytes).\n";
    return kExitOk;
}

/// Checks a profile file before the mouse is touched.
int checkProfile(const std::string& path, CliEnvironment& env) {
    const auto probe = config::loadProfile(path, config::DeviceImage{});
    switch (probe.status) {
        case config::ProfileLoadStatus::Loaded: return kExitOk;
        case config::ProfileLoadStatus::CannotRead:
            env.err << "Cannot read the profile: " << probe.error << '\n';
            return kExitBadFile;
        case config::ProfileLoadStatus::WrongType:
            env.err << "KQM2710Data.bin file type error: " << path << " is not a profile of this mouse.\n";
            return kExitBadFile;
    }
    return kExitBadFile;
}

int runWrite(const Args& operands, CliEnvironment& env) {
    Args files;
    bool force = false;
    for (const auto& operand : operands) {
        if (operand == "--force") {
            force = true;
        } else {
            files.push_back(operand);
        }
    }
    if (files.size() != 1) return usageError(env, "write", "give exactly one profile file");
    const std::string& path = files[0];
    if (const auto code = checkProfile(path, env); code != kExitOk) return code;
    // Stored ids the id check refuses would lock the mouse out of the editor and this tool.
    const auto fileImage = config::loadProfile(path, config::factoryImage(1)).image;
    const device::StoredIds fileIds{fileImage[config::image::kStoredVendorId],
                                    fileImage[config::image::kStoredProductId]};
    if (!force && !device::idsAccepted(fileIds, config::expectedIds(), env.reserveIds)) {
        env.err << "The profile holds the ids " << int(fileIds.vendor) << ", " << int(fileIds.product)
                << ", which the editor and this tool refuse: written into the mouse, they would lock it out.\n"
                   "Write it with --force if that is what you want; 'kqm2710ctl restore factory1' undoes it.\n";
        return kExitBadFile;
    }
    MouseSession session(env);
    // The mouse is read first: a profile shorter than the memory only replaces its beginning.
    config::DeviceImage current{};
    if (const auto code = session.readImage(current); code != kExitOk) return code;
    const auto loaded = config::loadProfile(path, current);
    if (loaded.status != config::ProfileLoadStatus::Loaded) return checkProfile(path, env);
    if (const auto code = session.writeImage(loaded.image); code != kExitOk) return code;
    config::DataBuf shown;
    if (shown.loadFromImage(loaded.image).any()) {
        env.out
            << "Note: the profile has damaged sections; the mouse holds them as they are in the file, and the editor "
               "shows the built-in defaults for them.\n";
    }
    env.out << "Wrote " << path << " into the mouse and verified it.\n";
    return kExitOk;
}

int runRestore(const Args& operands, CliEnvironment& env) {
    struct Choice {
        std::string_view name;
        int factoryImage;  // 0 = the built-in defaults
    };
    constexpr std::array<Choice, 4> kChoices{{{"factory1", 1}, {"factory2", 2}, {"factory3", 3}, {"defaults", 0}}};
    if (operands.size() != 1) return usageError(env, "restore", "say what to restore");
    const auto choice =
        std::find_if(kChoices.begin(), kChoices.end(), [&](const Choice& c) { return c.name == operands[0]; });
    if (choice == kChoices.end()) return usageError(env, "restore", "unknown choice '" + operands[0] + "'");
    MouseSession session(env);
    config::DeviceImage image{};
    if (choice->factoryImage == 0) {
        // The built-in defaults replace the parameter sections and the macros; the rest stays as the mouse has it.
        config::DeviceImage current{};
        if (const auto code = session.readImage(current, MouseSession::RefusedIds::Accept); code != kExitOk)
            return code;
        image = config::withBuiltInDefaults(current);
    } else {
        if (const auto code = session.connect(MouseSession::RefusedIds::Accept); code != kExitOk) return code;
        session.leave();
        image = config::factoryImage(choice->factoryImage);
    }
    if (const auto code = session.writeImage(image); code != kExitOk) return code;
    env.out << "Restored " << choice->name << " and verified it.\n";
    return kExitOk;
}

/// What names a button function: the language's texts and the user's fire macro script list.
struct Naming {
    skin::LanguageTables languages = skin::LanguageTables::builtIn();
    fire::FireScriptFile scripts{config::userDataFolder()};
    std::vector<keys::KeyCode> scriptCodes;

    explicit Naming(int language, DumpNaming& out) {
        (void)scripts.load();  // without a readable file the codes are named without script numbers
        scriptCodes = scripts.keyCodes();
        out = {languages.textLookup(language), scripts.found(), scriptCodes};
    }
};

int runDump(const Args& all, CliEnvironment& env) {
    Args operands;
    int language = 3;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i] == "--lang") {
            if (i + 1 >= all.size() || all[i + 1].size() != 1 || all[i + 1][0] < '1' || all[i + 1][0] > '3') {
                return usageError(env, "dump",
                                  "--lang takes 1 (simplified Chinese), 2 (traditional Chinese) or 3 (English)");
            }
            language = all[++i][0] - '0';
        } else {
            operands.push_back(all[i]);
        }
    }
    if (operands.size() > 1) return usageError(env, "dump", "give at most one profile file");
    config::DeviceImage image{};
    if (operands.empty()) {
        MouseSession session(env);
        if (const auto code = session.readImage(image); code != kExitOk) return code;
        env.out << "Memory of the mouse at " << session.link().path() << "\n\n";
    } else {
        if (const auto code = checkProfile(operands[0], env); code != kExitOk) return code;
        image = config::loadProfile(operands[0], config::DeviceImage{}).image;
        env.out << "Profile " << operands[0] << "\n\n";
    }
    DumpNaming naming;
    const Naming names(language, naming);
    dumpImage(env.out, image, naming);
    return kExitOk;
}

constexpr std::array<Subcommand, 8> kSubcommands{{
    {"list", "the HID interfaces, and which is the mouse", "list",
     "Lists the HID interfaces and tells which one is the mouse's configuration interface and why the\n"
     "others are not.",
     runList},
    {"info", "identity, chip and stored ids of the mouse", "info",
     "Identifies the mouse: the identity answer, chip code, write-enable flag and the id bytes it holds,\n"
     "and whether the editor accepts it.",
     runInfo},
    {"read", "the mouse into a profile file", "read -o FILE",
     "Reads the mouse's whole configuration memory into a profile file (2048 bytes).", runRead},
    {"write", "a profile file into the mouse, verified", "write [--force] FILE",
     "Writes a profile file into the mouse and verifies it. Files without the profile mark are\n"
     "refused before the mouse is touched, and so are files whose stored ids the id check would\n"
     "refuse (they would lock the mouse out), unless --force is given.",
     runWrite},
    {"restore", "a factory configuration or the built-in defaults", "restore factory1|factory2|factory3|defaults",
     "Overwrites the mouse with one of the three factory configurations, or restores the built-in defaults\n"
     "(parameters and macros; the rest of the memory is kept), and verifies the write. It also works on a\n"
     "mouse whose stored ids are refused: it is the way to bring such a mouse back.",
     runRestore},
    {"dump", "the memory or a profile decoded field by field", "dump [--lang 1|2|3] [FILE]",
     "Decodes the mouse's memory, or a profile file, field by field. Button functions are named in the\n"
     "chosen language: 1 simplified Chinese, 2 traditional Chinese, 3 English (the default).",
     runDump},
    {"library", "the PC macro library", "library list|show|export|import ...", "", runLibrary},
    {"desktop", "the desktop's pointer speed, double-click time, wheel", "desktop [set SETTING VALUE]", "", runDesktop},
}};

bool wantsHelp(const Args& args) {
    return std::any_of(args.begin(), args.end(), [](const std::string& a) { return a == "--help" || a == "-h"; });
}

}  // namespace

void printUsage(std::ostream& out) {
    out << "Usage: kqm2710ctl [--hidraw PATH | --virtual [--virtual-state FILE]] [--verbose] COMMAND [ARGS]\n\n"
           "Reads and writes the configuration of a mouse with the KQM2710 controller.\n\nCommands:\n";
    for (const auto& c : kSubcommands) out << "  " << std::left << std::setw(46) << c.synopsis << c.summary << '\n';
    out << "\nOptions:\n"
           "  --hidraw PATH          talk to this hidraw node only, without a search (several mice, or a\n"
           "                         node udev does not list); the mouse's ids and identity are still checked\n"
           "  --verbose              print every feature report sent and received, in hex, on stderr\n"
           "  --virtual              use a virtual mouse instead of the real one\n"
           "  --virtual-state FILE   keep the virtual mouse's memory in FILE between runs\n"
           "  -h, --help             this text; 'kqm2710ctl COMMAND --help' explains a command\n\n"
           "Exit codes: 0 done, 1 failure, 2 wrong arguments, 3 no mouse, 4 mouse refused,\n"
           "            5 bad file, 6 write failed or not verified, 7 the desktop has no such setting.\n";
}

int runCommand(const std::vector<std::string>& args, CliEnvironment& env) {
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        printUsage(args.empty() ? env.err : env.out);
        return args.empty() ? kExitUsage : kExitOk;
    }
    const auto command =
        std::find_if(kSubcommands.begin(), kSubcommands.end(), [&](const Subcommand& c) { return c.name == args[0]; });
    if (command == kSubcommands.end()) {
        env.err << "kqm2710ctl: unknown command '" << args[0] << "'\n\n";
        printUsage(env.err);
        return kExitUsage;
    }
    const Args operands(args.begin() + 1, args.end());
    if (wantsHelp(operands) && command->run == runLibrary) {
        env.out << libraryUsage();
        return kExitOk;
    }
    if (wantsHelp(operands) && command->run == runDesktop) {
        env.out << desktopUsage();
        return kExitOk;
    }
    if (wantsHelp(operands)) {
        env.out << "Usage: kqm2710ctl [--virtual [--virtual-state FILE]] " << command->synopsis << "\n\n"
                << command->help << '\n';
        return kExitOk;
    }
    return command->run(operands, env);
}

}  // namespace kqm::cli
