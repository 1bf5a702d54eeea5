#pragma once
// kqm2710ctl desktop: the desktop's own mouse settings (pointer speed and acceleration, double-click
// time, wheel lines) as the Advanced page shows and changes them.

#include <string>
#include <string_view>
#include <vector>

#include "cli/ArgumentSyntax.h"
#include "cli/MouseSession.h"

namespace kqm::cli {

/// How the desktop command is used.
[[nodiscard]] std::string_view desktopUsage();

/// The options of the desktop command.
[[nodiscard]] std::span<const CommandOption> desktopOptions();

/// `operands` follow the word "desktop"; "--" ends its options.
[[nodiscard]] int runDesktop(const std::vector<std::string>& operands, CliEnvironment& env);

}  // namespace kqm::cli
