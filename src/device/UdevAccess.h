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
    bool logindRunning = false;                ///< systemd-logind keeps seats (/run/systemd/seats)
    bool sessionOnSeat = false;                ///< this session belongs to a seat (XDG_SEAT)
    /// The second rule, installed turned off, that gives the mouse to the group plugdev in every session
    /// once copied into /etc/udev/rules.d; when there is one.
    std::optional<std::string> groupRule;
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
[[nodiscard]] std::optional<std::string> findInstalledRule(
    const std::vector<std::string>& folders, std::string_view name,
    const std::function<RuleFileState(const std::string&)>& probe);

/// Where the group rule may be: the package's data folder (a package is made for /usr whatever the build's
/// prefix), then `dataFolder` (where this build installs it) unless it is the same.
[[nodiscard]] std::vector<std::string> groupRuleFolders(std::string_view dataFolder);

/// What a path holds, as udev would read it (follows links; /dev/null and empty files mask).
[[nodiscard]] RuleFileState probeRuleFile(const std::string& path);

/// Where this build installs its rules: the udev rule into `rulesFolder`, the group rule into `dataFolder`.
struct RuleNames {
    std::string_view rule;
    std::string_view rulesFolder;
    std::string_view groupRule;
    std::string_view dataFolder;
};

/// The facts of this system and session for the rules this build installs.
[[nodiscard]] AccessFacts readAccessFacts(const RuleNames& names);

}  // namespace kqm::device
