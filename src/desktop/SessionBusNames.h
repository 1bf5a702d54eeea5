#pragma once
// The names owned on the user's session bus, which show the desktop services that run.

#include <string>
#include <vector>

namespace kqm::desktop {

/// The names on the session bus; empty without a session bus or in a build without GIO.
[[nodiscard]] std::vector<std::string> sessionBusNames();

}  // namespace kqm::desktop
