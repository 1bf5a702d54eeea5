// The manual page and the bash completion know every command, setting and exit code the tool has.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

#include "cli/Commands.h"
#include "profiles/Settings.h"

using namespace kqm;

namespace {

// A file that fails to open is recorded as a test failure but still yields an empty string, so
// every later search in it fails too.
std::string readText(const char* path) {
    std::ifstream in(path);
    EXPECT_TRUE(in.good()) << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The page's words as a reader sees them: font changes dropped, escaped hyphens plain.
std::string plainManText(std::string text) {
    // Font escapes such as "\fBlist\fR" are removed, leaving "list", so searches like ".B list"
    // match what a reader sees.
    text = std::regex_replace(text, std::regex(R"(\\f[BIRP])"), "");
    text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
    return text;
}

/// The command names of the tool's overview ("  list [--json]   ...").
std::vector<std::string> commandNames() {
    std::ostringstream usage;
    cli::printUsage(usage);
    const std::string text = usage.str();
    // The command block runs from the "Commands:" heading up to the line before "Options:".
    const auto begin = text.find("Commands:\n");
    const auto end = text.find("\nOptions:");
    std::vector<std::string> names;
    std::istringstream lines(text.substr(begin, end - begin));
    std::string line;
    // Drops the "Commands:" heading line itself.
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        // Only lines indented exactly two spaces start a command; its name runs to the next space,
        // e.g. "  list [--json]" gives "list". Deeper-indented summary lines are skipped.
        if (line.rfind("  ", 0) == 0 && line[2] != ' ') names.push_back(line.substr(2, line.find(' ', 2) - 2));
    }
    return names;
}

}  // namespace

TEST(Documentation, ManualPageCoversTheTool) {
    const std::string page = plainManText(readText(KQM_TEST_CTL_MAN_PAGE));
    const auto names = commandNames();
    // A floor on the count keeps a broken parse from passing with an empty list.
    ASSERT_GE(names.size(), 12u);
    for (const auto& name : names) EXPECT_NE(page.find(".B " + name), std::string::npos) << name;
    for (const auto& family : profiles::settingFamilies()) {
        const std::string stem(family.stem);
        // Families with count above zero are numbered and documented as "stem.N"; single settings
        // need ".B stem" on a line of its own.
        const std::string entry = family.count > 0 ? stem + ".N" : ".B " + stem + "\n";
        EXPECT_NE(page.find(entry), std::string::npos) << entry;
    }
    const auto exitStatus = page.substr(page.find(".SH EXIT STATUS"));
    // Codes 0 through 8 must each be a ".TP" item inside the EXIT STATUS section.
    for (int code = 0; code <= 8; ++code)
        EXPECT_NE(exitStatus.find(".TP\n.B " + std::to_string(code) + "\n"), std::string::npos) << code;
    for (const char* member : {"\"interfaces\"", "\"verdict\"", "\"format\": 1", "\"macro_slots\"", "\"word\""})
        EXPECT_NE(page.find(member), std::string::npos) << member;
}

TEST(Documentation, OverviewKeepsEverySummaryApartFromItsSynopsis) {
    std::ostringstream usage;
    cli::printUsage(usage);
    const std::string text = usage.str();
    // Adding 10 skips the "Commands:\n" heading, which is 10 characters long.
    const auto begin = text.find("Commands:\n") + 10;
    std::vector<std::string> lines;
    std::istringstream in(text.substr(begin, text.find("\nOptions:") - begin));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.rfind("   ", 0) == 0) continue;  // a summary under a long synopsis
        const bool summaryBelow = i + 1 < lines.size() && lines[i + 1].rfind("    ", 0) == 0;
        // A synopsis needs its summary either on the next line, indented four spaces, or on the
        // same line after a two-space gap.
        EXPECT_TRUE(summaryBelow || line.find("  ", 2) != std::string::npos) << line;
        EXPECT_LE(line.size(), 120u) << line;
    }
}

TEST(Documentation, BashCompletionOffersEveryCommand) {
    const std::string script = readText(KQM_TEST_BASH_COMPLETION);
    std::smatch commands;
    ASSERT_TRUE(std::regex_search(script, commands, std::regex("local commands=\"([^\"]*)\"")));
    std::istringstream words(commands[1].str());
    std::vector<std::string> offered{std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
    // Vector equality checks both the set of commands and their order.
    EXPECT_EQ(offered, commandNames());
    // Setting names come from the tool itself, so they cannot fall behind.
    EXPECT_NE(script.find("settings --names"), std::string::npos);
    EXPECT_NE(script.find("complete -F _kqm2710ctl kqm2710ctl"), std::string::npos);
}
