#pragma once
// The window's message for a mouse this user may not open: which of the cases of device::judgeAccess it
// is, the real nodes, and the commands that help, each on a line of its own (MessageDialog keeps a line
// that starts with two blanks whole).

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "device/UdevAccess.h"

namespace kqm::app {

/// The text for `nodes`, from the language's sentences (`text` gives a key's text).
[[nodiscard]] QString permissionAdvice(const device::AccessFacts& facts, const std::vector<std::string>& nodes,
                                       const std::function<QString(const char*)>& text);

/// The facts of this system for the rule this build installs.
[[nodiscard]] device::AccessFacts systemAccessFacts();

}  // namespace kqm::app
