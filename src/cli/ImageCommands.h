#pragma once
// kqm2710ctl read, write, restore and dump: the whole configuration memory, to and from profile files.
// A file named "-" is standard output (read) or standard input (write, dump).

#include "cli/ArgumentSyntax.h"
#include "cli/MouseSession.h"

namespace kqm::cli {

/// read -o FILE|-
[[nodiscard]] int runRead(const ParsedArguments& arguments, CliEnvironment& env);

/// write [--force] FILE|-
[[nodiscard]] int runWrite(const ParsedArguments& arguments, CliEnvironment& env);

/// restore factory1|factory2|factory3|defaults
[[nodiscard]] int runRestore(const ParsedArguments& arguments, CliEnvironment& env);

/// dump [--lang 1|2|3] [--json] [FILE|-]
[[nodiscard]] int runDump(const ParsedArguments& arguments, CliEnvironment& env);

}  // namespace kqm::cli
