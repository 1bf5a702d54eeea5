/*
 * Counts double-clicks on the unlock pictures and flips one shared flag; a double-click while
 * unlocked locks again.
 */
#include "shell/EngineerUnlock.h"

namespace kqm::shell {

bool EngineerUnlock::doubleClicked(std::string_view accessCode, const PasswordPrompt& prompt) {
    if (unlocked_) {
        unlocked_ = false;
        return unlocked_;
    }
    ++doubleClicks_;
    if (doubleClicks_ % kDoubleClicksPerPrompt == 0 && prompt) {
        const std::optional<std::string> entered = prompt();
        unlocked_ = entered.has_value() && *entered == accessCode;
    }
    return unlocked_;
}

}  // namespace kqm::shell
