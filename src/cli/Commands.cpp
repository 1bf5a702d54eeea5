/*
 * Runs kqm2710ctl's subcommands from one table, kSubcommands. Each entry holds a command's name,
 * help texts, option syntax and run function. runCommand first answers overall help and --version,
 * then finds the command by its first word and answers its --help from the table. After that it
 * either passes the words on unparsed, for commands that parse their own, or checks them with
 * parseArguments against the command's syntax before calling its run function. commandOptions
 * gives the same table's options to the parser of global options, and printUsage lays the table
 * out as the overview. The build must define KQM_VERSION, or compiling stops.
 */
#include "cli/Commands.h"

#include <algorithm>
#include <array>
#include <iomanip>
#include <limits>
#include <string_view>

#include "cli/ArgumentSyntax.h"
#include "cli/BackupCommands.h"
#include "cli/DesktopCommands.h"
#include "cli/ImageCommands.h"
#include "cli/InterfaceCommands.h"
#include "cli/LibraryCommands.h"
#include "cli/ProfileCommands.h"
#include "cli/SettingCommands.h"
#include "cli/UdevRules.h"

#ifndef KQM_VERSION
#error "KQM_VERSION is set by the build (src/cli/CMakeLists.txt)"
#endif

namespace kqm::cli {

namespace {

using Args = std::vector<std::string>;
// kAny as maxOperands means any number of operands, as get and set take.
constexpr std::size_t kAny = std::numeric_limits<std::size_t>::max();

// Each entry is name, alias, value name. An empty value name makes a flag; a value name is what
// the "needs" error quotes.
constexpr std::array<CommandOption, 1> kJsonOption{{{"--json", "", ""}}};
constexpr std::array<CommandOption, 1> kReadOptions{{{"--output", "-o", "FILE"}}};
constexpr std::array<CommandOption, 2> kWriteOptions{{{"--force", "", ""}, {"--no-backup", "", ""}}};
constexpr std::array<CommandOption, 1> kNoBackupOption{{{"--no-backup", "", ""}}};
// "1, 2 or 3" is only the text of the error: "'--lang' needs 1, 2 or 3". The value itself is
// checked by runDump, not here.
constexpr std::array<CommandOption, 2> kDumpOptions{{{"--lang", "", "1, 2 or 3"}, {"--json", "", ""}}};
constexpr std::array<CommandOption, 1> kSettingsOptions{{{"--names", "", ""}}};
constexpr std::array<CommandOption, 2> kExportOptions{{{"--json", "", ""}, {"--output", "-o", "FILE"}}};
// import shares -o with read and export, and --force and --no-backup with write.
constexpr std::array<CommandOption, 3> kImportOptions{
    {{"--output", "-o", "FILE"}, {"--force", "", ""}, {"--no-backup", "", ""}}};

// Prints the rule text unchanged; its syntax allows no operands or options, so any extra word is a
// usage error first.
int runPrintUdevRules(const ParsedArguments&, CliEnvironment& env) {
    env.out << kUdevRules;
    return kExitOk;
}

/// The library's verbs parse their own words.
int runLibraryCommand(const ParsedArguments& arguments, CliEnvironment& env) {
    // The operands hold every word after "library", options included, because runCommand skips
    // parseArguments for it.
    return runLibrary(arguments.operands, env);
}

/// The desktop command parses its own words.
int runDesktopCommand(const ParsedArguments& arguments, CliEnvironment& env) {
    // Same pass-through as library: every word after "desktop" reaches runDesktop as an operand.
    return runDesktop(arguments.operands, env);
}

// One row of the command table: `name` is compared with the first word, `syntax` drives
// parseArguments, and `run` gets the parsed words.
struct Subcommand {
    std::string_view name;
    std::string_view summary;
    std::string_view synopsis;
    std::string_view help;
    CommandSyntax syntax;
    int (*run)(const ParsedArguments& arguments, CliEnvironment& env);
    bool ownWords = false;  ///< the words reach `run` unparsed, as operands
    /// For a command that parses its own words: its options, given the words after its name.
    std::span<const CommandOption> (*ownOptions)(std::span<const std::string> words) = nullptr;
};

// The desktop's options do not depend on the words after its name, so they are ignored here.
std::span<const CommandOption> desktopCommandOptions(std::span<const std::string>) { return desktopOptions(); }

// printUsage lists the entries in this order. A size larger than the number of entries would add
// empty rows to the overview; more entries than the size do not compile. The syntax triple is
// minimum operands, maximum operands, and the too-few message: write's {1, 1, ...} takes exactly
// one file. library and desktop leave help empty because runCommand prints their own usage texts
// instead.
constexpr std::array<Subcommand, 17> kSubcommands{{
    {"list",
     "the HID interfaces, and which is the mouse",
     "list [--json]",
     "Lists the HID interfaces and tells which one is the mouse's configuration interface and why the\n"
     "others are not. --json prints the list as JSON (see kqm2710ctl(1)).",
     {kJsonOption, 0, 0, ""},
     runList},
    {"info",
     "identity, chip and stored ids of the mouse",
     "info [--json]",
     "Identifies the mouse: the identity answer, chip code, write-enable flag and the id bytes it holds,\n"
     "and whether the editor accepts it. --json prints them as JSON (see kqm2710ctl(1)).",
     {kJsonOption, 0, 0, ""},
     runInfo},
    {"read",
     "the mouse into a profile file",
     "read -o FILE|-",
     "Reads the mouse's whole configuration memory into a profile file (2048 bytes); -o - writes the\n"
     "bytes to standard output.",
     {kReadOptions, 0, 0, ""},
     runRead},
    {"write",
     "a profile file into the mouse, verified",
     "write [--force] [--no-backup] FILE|-",
     "Writes a profile file (- for standard input) into the mouse and verifies it. Files without the\n"
     "profile mark are refused before the mouse is touched, and so are files whose stored ids the id check\n"
     "would refuse (they would lock the mouse out), unless --force is given. The mouse is read first and\n"
     "what it held is kept as a backup ('kqm2710ctl backups'), unless --no-backup is given.",
     {kWriteOptions, 1, 1, "give exactly one profile file"},
     runWrite},
    {"restore",
     "a factory configuration or the built-in defaults",
     "restore [--no-backup] factory1|factory2|factory3|defaults",
     "Overwrites the mouse with one of the three factory configurations, or restores the built-in defaults\n"
     "(parameters and macros; the rest of the memory is kept), and verifies the write. It also works on a\n"
     "mouse whose stored ids are refused: it is the way to bring such a mouse back. What the mouse held is\n"
     "kept as a backup first, unless --no-backup is given.",
     {kNoBackupOption, 1, 1, "say what to restore"},
     runRestore},
    {"dump",
     "the memory or a profile decoded field by field",
     "dump [--lang 1|2|3] [--json] [FILE|-]",
     "Decodes the mouse's memory, or a profile file (- for standard input), field by field. Button\n"
     "functions are named in the chosen language: 1 simplified Chinese, 2 traditional Chinese, 3 English\n"
     "(the default). --json prints the decoded fields as JSON (see kqm2710ctl(1)).",
     {kDumpOptions, 0, 1, ""},
     runDump},
    {"export",
     "the settings as a JSON profile",
     "export --json [-o FILE] [FILE|backup:N|mouse]",
     "Writes the settings of the mouse (or of a profile file, - for standard input, or a backup) as a JSON\n"
     "profile: every setting by name in the words 'get' prints, the macros and fire macros as their events,\n"
     "the bytes no setting names as hex, and a format number. -o writes it into FILE instead of standard\n"
     "output. kqm2710-profile.schema.json in the data folder describes it (see kqm2710ctl(1)).",
     {kExportOptions, 0, 1, ""},
     runExport},
    {"import",
     "a JSON profile into the mouse or a profile file",
     "import [-o FILE] [--force] [--no-backup] FILE",
     "Writes a JSON profile (as 'export --json' makes it) into the mouse through the editor's Apply and\n"
     "verifies it, or with -o into a profile file of 2048 bytes. A document with a wrong member, another\n"
     "format number or a value the mouse cannot take is refused with the member's path and the reason,\n"
     "before anything is touched; so are stored ids the id check would refuse, unless --force is given.\n"
     "What the mouse held is kept as a backup first, unless --no-backup is given. FILE - is standard input.",
     {kImportOptions, 1, 1, "give the JSON profile to import"},
     runImport},
    {"diff",
     "two sets of settings compared field by field",
     "diff [--json] A B",
     "Compares the settings of A and B, each a profile file, a JSON profile (*.json), a backup (backup:N)\n"
     "or the mouse (mouse), and prints one line per field that differs: 'button.game.4: Ctrl+C -> left'.\n"
     "--json prints them as JSON. Exits 0 when they are equal and 1 when they differ, like diff(1).",
     {kJsonOption, 2, 2, "give the two sides to compare"},
     runDiff},
    {"get",
     "single settings of the mouse",
     "get [--json] [SETTING...]",
     "Prints the value of each setting named, one a line, in the form 'set' takes back; without a\n"
     "name, every setting as 'SETTING VALUE' lines. --json prints an object of setting names and values.\n"
     "'kqm2710ctl settings' lists the settings.",
     {kJsonOption, 0, kAny, ""},
     runGet},
    {"set",
     "single settings, written and verified",
     "set [--no-backup] SETTING VALUE [SETTING VALUE ...]",
     "Changes settings of the mouse: the mouse is read, the values are written into its parameters as the\n"
     "editor writes them, and the parameters are written back and read back for verification. Values are\n"
     "checked first; a value the mouse cannot take writes nothing. What the mouse held is kept as a backup\n"
     "first, unless --no-backup is given. 'kqm2710ctl settings' lists the settings.",
     {kNoBackupOption, 2, kAny, "give a setting and its value"},
     runSet},
    {"backups",
     "the mouse's settings kept before each write",
     "backups [--json]",
     "Lists the backups, newest first: before every write to the mouse (by this tool or the editor) the\n"
     "settings it held are kept in $XDG_STATE_HOME/kqm2710-editor/backups (~/.local/state/...), the newest\n"
     "30. Each line tells when it was made, what was about to write, the stored ids it holds and whether\n"
     "the mouse holds it now (the mouse is read for that). --json prints them as JSON (see kqm2710ctl(1)).",
     {kJsonOption, 0, 0, ""},
     runBackups},
    {"rollback",
     "a backup back into the mouse, verified",
     "rollback [--no-backup] [N]",
     "Writes backup N ('kqm2710ctl backups' numbers them; 1, the newest, without N) back into the mouse\n"
     "and verifies it. What the mouse held before is kept as a new backup first, unless --no-backup is\n"
     "given: a second rollback undoes the first.",
     {kNoBackupOption, 0, 1, ""},
     runRollback},
    {"settings",
     "the settings get and set know",
     "settings [--names]",
     "Lists the settings of 'get' and 'set' with the values they take; --names prints every setting's\n"
     "name, one a line. Needs no mouse.",
     {kSettingsOptions, 0, 0, ""},
     runSettings},
    {"print-udev-rules",
     "the udev rule that gives users access",
     "print-udev-rules",
     "Prints the udev rule that lets the user at the computer open the mouse without root, as the\n"
     "package installs it. Without the package:\n"
     "  kqm2710ctl print-udev-rules | sudo tee /etc/udev/rules.d/70-kqm2710.rules\n"
     "  sudo udevadm control --reload && sudo udevadm trigger\n"
     "then unplug the mouse and plug it in again.",
     {{}, 0, 0, ""},
     runPrintUdevRules},
    {"library",
     "the PC macro library",
     "library list|show|export|import ...",
     "",
     {},
     runLibraryCommand,
     true,
     libraryOptions},
    {"desktop",
     "the desktop's pointer speed, double-click time, wheel",
     "desktop [set SETTING VALUE]",
     "",
     {},
     runDesktopCommand,
     true,
     desktopCommandOptions},
}};

/// Whether the words ask for help (before any "--").
bool wantsHelp(const Args& args) {
    // Only words before "--" count, so "write -- --help" treats --help as a file name instead of
    // asking for help.
    const auto end = std::find(args.begin(), args.end(), "--");
    return std::any_of(args.begin(), end, [](const std::string& a) { return a == "--help" || a == "-h"; });
}

// The reason comes first, then a hint naming this command's own --help; the exit code is the usage
// code.
int usageError(CliEnvironment& env, std::string_view command, std::string_view what) {
    env.err << "kqm2710ctl " << command << ": " << what << "\nTry 'kqm2710ctl " << command << " --help'.\n";
    return kExitUsage;
}

}  // namespace

// KQM_VERSION must be a string literal to become a string_view here.
std::string_view toolVersion() { return KQM_VERSION; }

std::span<const CommandOption> commandOptions(std::span<const std::string> words) {
    // No words: no command, so no options.
    if (words.empty()) return {};
    const auto command =
        std::find_if(kSubcommands.begin(), kSubcommands.end(), [&](const Subcommand& c) { return c.name == words[0]; });
    if (command == kSubcommands.end()) return {};
    // A command that parses its own words is asked for its options, given the words after its
    // name; the table's `syntax` is empty for it.
    if (command->ownOptions != nullptr) return command->ownOptions(words.subspan(1));
    return command->syntax.options;
}

void printUsage(std::ostream& out) {
    out << "Usage: kqm2710ctl [--hidraw PATH | --virtual [--virtual-state FILE]] [--verbose] COMMAND [ARGS]\n"
           "       kqm2710ctl --version\n\n"
           "Reads and writes the configuration of a mouse with the KQM2710 controller.\n\nCommands:\n";
    // A synopsis too long for its column has its summary on the next line, under the other summaries.
    constexpr std::size_t kSynopsisColumn = 47;
    for (const auto& c : kSubcommands) {
        // Lines are aligned to a column of 47. "restore [--no-backup]
        // factory1|factory2|factory3|defaults" is 57 characters, and 57 + 2 > 47, so its summary
        // moves to the next line after 49 spaces. That is the same place as the others: 2 spaces
        // of indent plus 47. A synopsis of 45 still fits, padded to 47.
        if (c.synopsis.size() + 2 > kSynopsisColumn) {
            out << "  " << c.synopsis << '\n' << std::string(kSynopsisColumn + 2, ' ') << c.summary << '\n';
        } else {
            out << "  " << std::left << std::setw(kSynopsisColumn) << c.synopsis << c.summary << '\n';
        }
    }
    out << "\nOptions:\n"
           "  --hidraw PATH          talk to this hidraw node only, without a search (several mice, or a\n"
           "                         node udev does not list); the mouse's ids and identity are still checked\n"
           "  --verbose              print every feature report sent and received, in hex, on stderr\n"
           "  --virtual              use a virtual mouse instead of the real one\n"
           "  --virtual-state FILE   keep the virtual mouse's memory in FILE between runs\n"
           "  -h, --help             this text; 'kqm2710ctl COMMAND --help' explains a command\n"
           "  --version              the tool's version\n"
           "  --                     ends the options: every word after it is a file name or a value\n\n"
           "Exit codes: 0 done, 1 failure, 2 wrong arguments, 3 no mouse, 4 mouse refused,\n"
           "            5 bad file, 6 write failed or not verified, 7 the desktop has no such setting,\n"
           "            8 permission denied (no udev rule), 9 the mouse is in use by another program,\n"
           "            10 diff could not read the mouse (diff: 1 means the sides differ),\n"
           "            128+N interrupted by signal N (130: Ctrl+C).\n";
}

int runCommand(const std::vector<std::string>& args, CliEnvironment& env) {
    // Help is checked only as the first word here. No words prints the overview on stderr and
    // exits with the usage code; "help", -h and --help print it on stdout and exit 0.
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        printUsage(args.empty() ? env.err : env.out);
        return args.empty() ? kExitUsage : kExitOk;
    }
    if (args[0] == "--version") {
        // --version takes nothing after it; any further word is a usage error.
        if (args.size() > 1) return usageError(env, "--version", "unexpected argument '" + args[1] + "'");
        env.out << "kqm2710ctl " << toolVersion() << '\n';
        return kExitOk;
    }
    const auto command =
        std::find_if(kSubcommands.begin(), kSubcommands.end(), [&](const Subcommand& c) { return c.name == args[0]; });
    if (command == kSubcommands.end()) {
        // An unknown first word is called an option when it starts with '-' ("--foo"), otherwise a
        // command. The overview follows on stderr.
        env.err << "kqm2710ctl: unknown " << (args[0].front() == '-' ? "option" : "command") << " '" << args[0]
                << "'\n\n";
        printUsage(env.err);
        return kExitUsage;
    }
    const Args words(args.begin() + 1, args.end());
    // library and desktop print their own usage, since their table help is empty. The check looks
    // at their run functions, so it must come before the generic help below.
    if (wantsHelp(words) && command->run == runLibraryCommand) {
        env.out << libraryUsage();
        return kExitOk;
    }
    if (wantsHelp(words) && command->run == runDesktopCommand) {
        env.out << desktopUsage();
        return kExitOk;
    }
    if (wantsHelp(words)) {
        // The usage line repeats only the --virtual options of the global ones, before the
        // command's synopsis from the table.
        env.out << "Usage: kqm2710ctl [--virtual [--virtual-state FILE]] " << command->synopsis << "\n\n"
                << command->help << '\n';
        return kExitOk;
    }
    // Commands that parse their own words get them all as operands, with no options and no
    // operand-count check.
    if (command->ownWords) return command->run(ParsedArguments{words, {}}, env);
    const auto parsed = parseArguments(words, command->syntax);
    // A parse error stops here with the usage exit code, so run only ever sees words that fit the
    // command's syntax.
    if (!parsed.ok()) return usageError(env, command->name, parsed.error);
    return command->run(parsed.arguments, env);
}

}  // namespace kqm::cli
