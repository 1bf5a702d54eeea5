#pragma once
// The subcommands of kqm2710ctl.

#include <string>
#include <string_view>
#include <vector>

#include "cli/ArgumentSyntax.h"
#include "cli/ExitCode.h"
#include "cli/MouseSession.h"

namespace kqm::cli {

/// Runs one subcommand; `args` starts with its name. Prints the overview for no or unknown commands.
[[nodiscard]] int runCommand(const std::vector<std::string>& args, CliEnvironment& env);

/// The options of the command that `words` begin with (its name first): what the global options'
/// parser needs to know which words are values of the command's own options. None for an unknown command.
[[nodiscard]] std::span<const CommandOption> commandOptions(std::span<const std::string> words);

/// The overview of every subcommand.
void printUsage(std::ostream& out);

/// The tool's version, as --version prints it.
[[nodiscard]] std::string_view toolVersion();

}  // namespace kqm::cli
