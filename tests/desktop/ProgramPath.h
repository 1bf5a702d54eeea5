#pragma once
// Finds a program the tests use as a judge (gsettings, dconf, xinput, xset) on PATH.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace kqm::desktop::test {

/// The program's full path, or "" when PATH has none (the test then skips).
inline std::string programOnPath(const char* name) {
    const char* path = std::getenv("PATH");
    const std::string dirs = path ? path : "/usr/bin:/bin";
    for (std::size_t start = 0; start <= dirs.size();) {
        const auto end = std::min(dirs.find(':', start), dirs.size());
        const auto candidate = std::filesystem::path(dirs.substr(start, end - start)) / name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
        start = end + 1;
    }
    return {};
}

}  // namespace kqm::desktop::test
