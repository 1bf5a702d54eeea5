/*
 * Tests how the program explains missing access to the mouse through udev rules and the login
 * session. judgeAccess turns facts about the rule file, logind and the seat into one problem. The
 * rule is found by probing a list of folders in order, and the first folder that holds the name
 * decides. udevRuleFolders adds the build's own rules folder after udev's four, groupRuleFolders
 * pairs the package's data folder with the build's, and probeRuleFile classifies real files the
 * way udev reads them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include <unistd.h>

#include "device/UdevAccess.h"

using namespace kqm::device;

// No rule gives RuleMissing whatever the session. With a rule, only logind together with a seat
// gives RuleNotApplied; every other combination, even a seat named without logind, gives
// SessionWithoutSeat.
TEST(UdevAccess, WhatHelpsFollowsTheRuleAndTheSession) {
    struct Case {
        const char* what;
        AccessFacts facts;
        AccessProblem expected;
    };
    const std::string rule = "/usr/lib/udev/rules.d/70-kqm2710.rules";
    const Case cases[] = {
        {"no rule, desktop session", {std::nullopt, true, true, std::nullopt}, AccessProblem::RuleMissing},
        {"no rule, remote session", {std::nullopt, true, false, std::nullopt}, AccessProblem::RuleMissing},
        {"no rule, no logind", {std::nullopt, false, false, std::nullopt}, AccessProblem::RuleMissing},
        {"rule, desktop session: not applied yet", {rule, true, true, std::nullopt}, AccessProblem::RuleNotApplied},
        {"rule, session without a seat (ssh, nested)",
         {rule, true, false, std::nullopt},
         AccessProblem::SessionWithoutSeat},
        {"rule, no logind", {rule, false, false, std::nullopt}, AccessProblem::SessionWithoutSeat},
        {"rule, a seat named but no logind", {rule, false, true, std::nullopt}, AccessProblem::SessionWithoutSeat},
    };
    for (const auto& c : cases) EXPECT_EQ(judgeAccess(c.facts), c.expected) << c.what;
}

TEST(UdevAccess, TheFirstFolderHoldingTheNameDecides) {
    // The build folder comes in with a trailing slash and is listed last without it, after udev's
    // four starting with /etc/udev/rules.d; a build folder already among udev's is not listed
    // twice.
    const auto folders = udevRuleFolders("/usr/local/lib/udev/rules.d/");
    ASSERT_EQ(folders.size(), 5U);
    EXPECT_EQ(folders.front(), "/etc/udev/rules.d");
    EXPECT_EQ(folders.back(), "/usr/local/lib/udev/rules.d");
    EXPECT_EQ(udevRuleFolders("/usr/lib/udev/rules.d").size(), 4U);  // the build's folder is one of udev's

    struct Case {
        const char* what;
        std::map<std::string, RuleFileState> files;
        std::optional<std::string> expected;
    };
    const std::string name = "70-kqm2710.rules";
    // The first folder that holds the name decides: a copy in /etc hides later ones, and a masked
    // copy hides them while counting as no rule.
    const Case cases[] = {
        {"nowhere", {}, std::nullopt},
        {"the package's",
         {{"/usr/lib/udev/rules.d/" + name, RuleFileState::Installed}},
         "/usr/lib/udev/rules.d/" + name},
        {"the administrator's hides the package's",
         {{"/etc/udev/rules.d/" + name, RuleFileState::Installed},
          {"/lib/udev/rules.d/" + name, RuleFileState::Installed}},
         "/etc/udev/rules.d/" + name},
        {"masked in /etc",
         {{"/etc/udev/rules.d/" + name, RuleFileState::Masked},
          {"/usr/lib/udev/rules.d/" + name, RuleFileState::Installed}},
         std::nullopt},
        {"only where this build installs",
         {{"/usr/local/lib/udev/rules.d/" + name, RuleFileState::Installed}},
         "/usr/local/lib/udev/rules.d/" + name},
        {"another name is not the rule",
         {{"/etc/udev/rules.d/99-other.rules", RuleFileState::Installed}},
         std::nullopt},
    };
    for (const auto& c : cases) {
        // Paths missing from the case's map probe as Absent.
        const auto probe = [&c](const std::string& path) {
            const auto found = c.files.find(path);
            return found == c.files.end() ? RuleFileState::Absent : found->second;
        };
        EXPECT_EQ(findInstalledRule(folders, name, probe), c.expected) << c.what;
    }
}

TEST(UdevAccess, TheGroupRuleIsFoundWhereThePackageOrTheBuildPutsIt) {
    // A package is made for /usr whatever prefix the build was configured with.
    const std::string name = "70-kqm2710-group.rules";
    const std::string package = "/usr/share/kqm2710-editor/" + name;
    const std::string local = "/usr/local/share/kqm2710-editor/" + name;
    struct Case {
        const char* what;
        std::string dataFolder;
        std::vector<std::string> installed;
        std::optional<std::string> expected;
    };
    // The package folder under /usr/share wins over the build's data folder when both hold the
    // file. A trailing slash on the data folder changes nothing, and a data folder that already is
    // the package folder gives a single folder.
    const Case cases[] = {
        {"package, build for /usr/local", "/usr/local/share/kqm2710-editor/", {package}, package},
        {"installed by a build for /usr/local", "/usr/local/share/kqm2710-editor", {local}, local},
        {"both: the package's", "/usr/local/share/kqm2710-editor", {local, package}, package},
        {"nowhere", "/usr/share/kqm2710-editor", {}, std::nullopt},
        {"another folder is not looked into", "/usr/share/kqm2710-editor", {local}, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto probe = [&c](const std::string& path) {
            const bool there = std::find(c.installed.begin(), c.installed.end(), path) != c.installed.end();
            return there ? RuleFileState::Installed : RuleFileState::Absent;
        };
        EXPECT_EQ(findInstalledRule(groupRuleFolders(c.dataFolder), name, probe), c.expected) << c.what;
    }
    EXPECT_EQ(groupRuleFolders("/usr/share/kqm2710-editor/").size(), 1U);
}

TEST(UdevAccess, FilesAreProbedAsUdevReadsThem) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("udev-access-" + std::to_string(::getpid()));
    // A folder left over from an earlier run with the same pid is cleared before use.
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "rule") << "KERNEL==\"hidraw*\", TAG+=\"uaccess\"\n";
    { const std::ofstream empty(folder / "empty"); }
    fs::create_symlink("/dev/null", folder / "masked");
    fs::create_symlink(folder / "rule", folder / "linked");
    fs::create_symlink(folder / "gone", folder / "dangling");
    fs::create_directory(folder / "folder");
    struct Case {
        const char* file;
        RuleFileState expected;
    };
    // Empty files and links to /dev/null count as masked, as in udev; a link to a real rule counts
    // as installed; missing files, dangling links and folders are absent.
    const Case cases[] = {{"rule", RuleFileState::Installed}, {"linked", RuleFileState::Installed},
                          {"empty", RuleFileState::Masked},   {"masked", RuleFileState::Masked},
                          {"missing", RuleFileState::Absent}, {"dangling", RuleFileState::Absent},
                          {"folder", RuleFileState::Absent}};
    for (const auto& c : cases) EXPECT_EQ(probeRuleFile((folder / c.file).string()), c.expected) << c.file;
    fs::remove_all(folder);
}
