#pragma once
// kqm2710ctl backups and rollback: the settings the mouse held before each write, and the way back to them.

#include "cli/ArgumentSyntax.h"
#include "cli/MouseSession.h"

namespace kqm::cli {

/// backups [--json]
[[nodiscard]] int runBackups(const ParsedArguments& arguments, CliEnvironment& env);

/// rollback [--no-backup] [N]
[[nodiscard]] int runRollback(const ParsedArguments& arguments, CliEnvironment& env);

}  // namespace kqm::cli
