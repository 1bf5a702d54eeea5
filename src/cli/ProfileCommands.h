#pragma once
// `kqm2710ctl export`, `import` and `diff`: the mouse's settings as a JSON profile (cli/JsonProfile), back
// into the mouse or a profile file, and two sets of settings compared field by field.

#include "cli/ArgumentSyntax.h"
#include "cli/MouseSession.h"

namespace kqm::cli {

[[nodiscard]] int runExport(const ParsedArguments& arguments, CliEnvironment& env);
[[nodiscard]] int runImport(const ParsedArguments& arguments, CliEnvironment& env);
[[nodiscard]] int runDiff(const ParsedArguments& arguments, CliEnvironment& env);

}  // namespace kqm::cli
