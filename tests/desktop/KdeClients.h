#pragma once
// KDE's own command-line clients of KConfig (kreadconfig5, kwriteconfig5 from libkf5config-bin), run on
// a stack of configuration folders of the test's own: they are the judge of how KDE reads a file.

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "desktop/TempFolder.h"
#include "desktop/ToolRun.h"

namespace kqm::desktop::test {

/// The program's path through $PATH, or nothing.
inline std::optional<std::filesystem::path> findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    for (std::size_t start = 0; start <= dirs.size();) {
        const auto end = std::min(dirs.find(':', start), dirs.size());
        const std::filesystem::path candidate = std::filesystem::path(dirs.substr(start, end - start)) / name;
        if (end > start && ::access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return std::nullopt;
}

/// The user's folder and system folders (lowest priority first) of one test, and KDE's clients on them.
class KdeStack {
public:
    explicit KdeStack(const TempFolder& folder, int systemFolders = 1) : folder_(folder) {
        std::filesystem::create_directories(user());
        for (int i = 0; i < systemFolders; ++i) std::filesystem::create_directories(system(i));
        systemCount_ = systemFolders;
    }

    [[nodiscard]] static bool clientsInstalled() { return findProgram("kreadconfig5") && findProgram("kwriteconfig5"); }

    [[nodiscard]] std::filesystem::path user() const { return folder_ / "home"; }
    /// System folder `i`, 0 being the lowest priority.
    [[nodiscard]] std::filesystem::path system(int i) const { return folder_ / ("xdg" + std::to_string(i)); }
    /// XDG_CONFIG_DIRS: the highest priority first.
    [[nodiscard]] std::string configDirs() const {
        std::string dirs;
        for (int i = systemCount_ - 1; i >= 0; --i) dirs += (dirs.empty() ? "" : ":") + system(i).string();
        return dirs;
    }

    /// The session a client runs in: these folders, no desktop around it, no language unless `extra` sets one.
    [[nodiscard]] EnvChanges environment(const EnvChanges& extra = {}) const {
        auto env = isolatedSession();
        env["XDG_CONFIG_HOME"] = user().string();
        env["XDG_CONFIG_DIRS"] = configDirs();
        for (const char* name : {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES"}) env[name] = std::nullopt;
        for (const auto& [name, value] : extra) env[name] = value;
        return env;
    }

    /// What kreadconfig5 reads as text; `fallback` when it reads nothing.
    [[nodiscard]] std::string read(const std::string& file, const std::string& group, const std::string& key,
                                   const EnvChanges& extra = {}, const std::string& fallback = "<none>") const {
        auto r = client("kreadconfig5", {"--file", file, "--group", group, "--key", key, "--default", fallback}, extra);
        if (!r.out.empty() && r.out.back() == '\n') r.out.pop_back();
        return r.out;
    }
    /// kreadconfig5 --type int: KDE's number, modulo 256 (the client returns it as its exit code).
    [[nodiscard]] int readIntLowByte(const std::string& file, const std::string& group, const std::string& key,
                                     int fallback, const EnvChanges& extra = {}) const {
        return client("kreadconfig5",
                      {"--file", file, "--group", group, "--key", key, "--type", "int", "--default",
                       std::to_string(fallback)},
                      extra)
            .code;
    }
    /// kreadconfig5 --type bool.
    [[nodiscard]] bool readBool(const std::string& file, const std::string& group, const std::string& key,
                                bool fallback, const EnvChanges& extra = {}) const {
        return client("kreadconfig5",
                      {"--file", file, "--group", group, "--key", key, "--type", "bool", "--default",
                       fallback ? "true" : "false"},
                      extra)
                   .code == 0;
    }
    /// kwriteconfig5; `type` "bool" for a yes/no value.
    void write(const std::string& file, const std::string& group, const std::string& key, const std::string& value,
               const std::string& type = {}) const {
        std::vector<std::string> args{"--file", file, "--group", group, "--key", key};
        if (!type.empty()) args.insert(args.end(), {"--type", type});
        args.insert(args.end(), {"--", value});  // a value may start with '-'

        (void)client("kwriteconfig5", args, {});
    }

    void writeUser(const std::string& name, const std::string& text) const { folder_.write("home/" + name, text); }
    void writeSystem(int i, const std::string& name, const std::string& text) const {
        folder_.write("xdg" + std::to_string(i) + "/" + name, text);
    }
    [[nodiscard]] std::string userFile(const std::string& name) const { return folder_.read("home/" + name); }

private:
    ToolResult client(const std::string& name, const std::vector<std::string>& args, const EnvChanges& extra) const {
        const auto program = findProgram(name);
        if (!program) return {};
        return runTool(program->string(), args, environment(extra), folder_.path());
    }

    const TempFolder& folder_;
    int systemCount_ = 0;
};

}  // namespace kqm::desktop::test
