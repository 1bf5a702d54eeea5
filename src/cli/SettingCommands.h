#pragma once
// kqm2710ctl settings, get and set: single settings of the mouse by name, each change written with
// verification.

#include "cli/ArgumentSyntax.h"
#include "cli/MouseSession.h"

namespace kqm::cli {

/// settings [--names]: the settings get and set know, with their values (no mouse needed).
[[nodiscard]] int runSettings(const ParsedArguments& arguments, CliEnvironment& env);

/// get [--json] [SETTING...]
[[nodiscard]] int runGet(const ParsedArguments& arguments, CliEnvironment& env);

/// set SETTING VALUE [SETTING VALUE ...]
[[nodiscard]] int runSet(const ParsedArguments& arguments, CliEnvironment& env);

}  // namespace kqm::cli
