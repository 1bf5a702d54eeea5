#pragma once
// Keeping a damaged user file aside before the editor writes a new one in its place: the file is renamed
// within its folder to "<name>.broken-<local time>", never over another file.

#include <chrono>
#include <filesystem>
#include <string>

namespace kqm::config {

struct [[nodiscard]] KeptAside {
    std::filesystem::path path;  ///< where the file is now
    std::string error;           ///< why it could not be moved (it is then where it was)
    [[nodiscard]] bool ok() const { return error.empty(); }
};

/// The name a file kept aside at `when` gets: "<name>.broken-YYYYMMDD-HHMMSS" in the same folder.
[[nodiscard]] std::filesystem::path keptAsideName(const std::filesystem::path& file,
                                                  std::chrono::system_clock::time_point when);

/// Renames `file` to keptAsideName(file, now), with "-2", "-3" ... added when that name is taken.
KeptAside keepAside(const std::filesystem::path& file);

}  // namespace kqm::config
