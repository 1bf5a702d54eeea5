#pragma once
// Runs kqm2710ctl as its own process with the environment a test gives it, and keeps what it printed.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kqm::desktop::test {

struct ToolResult {
    int code = -1;  ///< exit code, -1 when the tool did not exit normally
    std::string out;
    std::string err;
};

/// Variables to set (a value) or remove (nothing).
using EnvChanges = std::map<std::string, std::optional<std::string>>;

/// The session's own variables, removed so that the host's desktop never decides a test.
inline EnvChanges isolatedSession() {
    return {{"XDG_CURRENT_DESKTOP", std::nullopt}, {"DBUS_SESSION_BUS_ADDRESS", std::nullopt},
            {"XDG_RUNTIME_DIR", std::nullopt},     {"WAYLAND_DISPLAY", std::nullopt},
            {"XDG_SESSION_TYPE", std::nullopt},    {"DISPLAY", std::nullopt}};
}

inline std::string slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline ToolResult runTool(const std::string& tool, const std::vector<std::string>& args, const EnvChanges& env,
                          const std::filesystem::path& scratch) {
    const auto outFile = scratch / "tool-out.txt";
    const auto errFile = scratch / "tool-err.txt";
    const pid_t pid = ::fork();
    if (pid == 0) {
        for (const auto& [name, value] : env) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
        const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(126);
        std::vector<char*> argv{const_cast<char*>(tool.c_str())};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(tool.c_str(), argv.data());
        ::_exit(127);
    }
    ToolResult result;
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.code = WEXITSTATUS(status);
    result.out = slurp(outFile);
    result.err = slurp(errFile);
    return result;
}

}  // namespace kqm::desktop::test
