// A build without GIO does not look at the session bus.

#include "desktop/SessionBusNames.h"

namespace kqm::desktop {

std::vector<std::string> sessionBusNames() { return {}; }

}  // namespace kqm::desktop
