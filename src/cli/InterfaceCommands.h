#pragma once
// kqm2710ctl list and info: what HID interfaces there are, and what the mouse says of itself.

#include "cli/ArgumentSyntax.h"
#include "cli/MouseSession.h"

namespace kqm::cli {

/// list [--json]
[[nodiscard]] int runList(const ParsedArguments& arguments, CliEnvironment& env);

/// info [--json]
[[nodiscard]] int runInfo(const ParsedArguments& arguments, CliEnvironment& env);

}  // namespace kqm::cli
