#include "device/UdevAccess.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace kqm::device {

namespace {
/// udev reads rules from these folders; a name in an earlier one hides the same name in the later ones.
constexpr std::array<std::string_view, 4> kSystemRuleFolders{"/etc/udev/rules.d", "/run/udev/rules.d",
                                                             "/usr/lib/udev/rules.d", "/lib/udev/rules.d"};
constexpr std::string_view kPackageDataFolder = "/usr/share/kqm2710-editor";

/// `folders`, then `own` (without a trailing slash) unless it is one of them already.
std::vector<std::string> foldersAnd(std::vector<std::string> folders, std::string_view own) {
    std::string folder(own);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (!folder.empty() && std::find(folders.begin(), folders.end(), folder) == folders.end())
        folders.push_back(folder);
    return folders;
}
}  // namespace

AccessProblem judgeAccess(const AccessFacts& facts) {
    if (!facts.installedRule) return AccessProblem::RuleMissing;
    // The rule's "uaccess" tag gives the node to the user of the active session on a seat, through logind.
    if (!facts.logindRunning || !facts.sessionOnSeat) return AccessProblem::SessionWithoutSeat;
    return AccessProblem::RuleNotApplied;
}

std::vector<std::string> udevRuleFolders(std::string_view installFolder) {
    return foldersAnd({kSystemRuleFolders.begin(), kSystemRuleFolders.end()}, installFolder);
}

std::vector<std::string> groupRuleFolders(std::string_view dataFolder) {
    return foldersAnd({std::string(kPackageDataFolder)}, dataFolder);
}

std::optional<std::string> findInstalledRule(const std::vector<std::string>& folders, std::string_view name,
                                             const std::function<RuleFileState(const std::string&)>& probe) {
    for (const auto& folder : folders) {
        const std::string path = folder + "/" + std::string(name);
        switch (probe(path)) {
            case RuleFileState::Absent: continue;
            case RuleFileState::Masked: return std::nullopt;
            case RuleFileState::Installed: return path;
        }
    }
    return std::nullopt;
}

RuleFileState probeRuleFile(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path target = fs::canonical(path, error);
    if (error) return RuleFileState::Absent;  // nothing there, or a link to nowhere
    if (target == "/dev/null") return RuleFileState::Masked;
    if (!fs::is_regular_file(target, error)) return RuleFileState::Absent;
    return fs::file_size(target, error) == 0 ? RuleFileState::Masked : RuleFileState::Installed;
}

AccessFacts readAccessFacts(const RuleNames& names) {
    AccessFacts facts;
    facts.installedRule = findInstalledRule(udevRuleFolders(names.rulesFolder), names.rule, probeRuleFile);
    facts.groupRule = findInstalledRule(groupRuleFolders(names.dataFolder), names.groupRule, probeRuleFile);
    std::error_code error;
    facts.logindRunning = std::filesystem::is_directory("/run/systemd/seats", error);
    const char* seat = std::getenv("XDG_SEAT");
    facts.sessionOnSeat = seat != nullptr && *seat != '\0';
    return facts;
}

}  // namespace kqm::device
