#pragma once
// kqm2710ctl library: the PC macro library on the command line.

#include <string>
#include <string_view>
#include <vector>

#include "cli/ArgumentSyntax.h"
#include "cli/MouseSession.h"

namespace kqm::cli {

/// How the library commands are used.
[[nodiscard]] std::string_view libraryUsage();

/// The options of the library verb that `words` (after the word "library") begin with; none for an
/// unknown verb.
[[nodiscard]] std::span<const CommandOption> libraryOptions(std::span<const std::string> words);

/// `operands` follow the word "library".
[[nodiscard]] int runLibrary(const std::vector<std::string>& operands, CliEnvironment& env);

}  // namespace kqm::cli
