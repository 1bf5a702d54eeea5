#pragma once
// kqm2710ctl library: the PC macro library on the command line.

#include <string>
#include <string_view>
#include <vector>

#include "cli/MouseSession.h"

namespace kqm::cli {

/// How the library commands are used.
[[nodiscard]] std::string_view libraryUsage();

/// `operands` follow the word "library".
[[nodiscard]] int runLibrary(const std::vector<std::string>& operands, CliEnvironment& env);

}  // namespace kqm::cli
