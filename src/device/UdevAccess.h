#pragma once
// Why this user may not open the mouse's node, and what helps: the udev rule that gives the user at the
// computer access is missing, it is installed but not yet applied to the mouse, or it is installed and
// this session cannot profit from it (no seat of logind: a remote or nested session, a system without
// logind). Plain facts in, one answer out; readAccessFacts() gathers the facts from the running system.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kqm::device {

/// What udev would find under one path of a rule folder.
enum class RuleFileState {
    Absent,
    Installed,  ///< a file with content: the rule udev reads
    Masked,     ///< empty or a link to /dev/null: it hides the same name in the folders after it
};

/// What the system tells about access to the mouse's nodes.
struct AccessFacts {
    std::optional<std::string> installedRule;  ///< the rule file udev reads, when there is one
    bool logindRunning = false;                 ///< systemd-logind keeps seats (/run/systemd/seats)
    bool sessionOnSeat = false;                 ///< this session belongs to a seat (XDG_SEAT)
};

enum class AccessProblem {
    RuleMissing,         ///< install the rule, reload udev, trigger, plug the mouse in again
    RuleNotApplied,      ///< the rule is there: reload udev, trigger, plug the mouse in again
    SessionWithoutSeat,  ///< the rule is there but only serves a local session on a seat
};

[[nodiscard]] AccessProblem judgeAccess(const AccessFacts& facts);

/// udev's rule folders, the ones that hide the others first, then `installFolder` (where this build
/// installs its rule) unless it is one of them already.
[[nodiscard]] std::vector<std::string> udevRuleFolders(std::string_view installFolder);

/// The rule udev reads under `name`: the first folder that holds the name decides, as in udev; a masked
/// file there means no rule.
[[nodiscard]] std::optional<std::string> findInstalledRule(const std::vector<std::string>& folders,
                                                           std::string_view name,
                                                           const std::function<RuleFileState(const std::string&)>& probe);

/// What a path holds, as udev would read it (follows links; /dev/null and empty files mask).
[[nodiscard]] RuleFileState probeRuleFile(const std::string& path);

/// The facts of this system and session for the rule named `ruleName`, installed by this build into
/// `installFolder`.
[[nodiscard]] AccessFacts readAccessFacts(std::string_view ruleName, std::string_view installFolder);

}  // namespace kqm::device
