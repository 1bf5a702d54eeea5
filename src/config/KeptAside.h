#pragma once
// Keeping a damaged user file aside before the editor writes a new one in its place: the file is renamed
// within its folder to "<name>.broken-<local time>", never over another file.

#include <chrono>
#include <filesystem>
#include <string>

#include "base/Result.h"

namespace kqm::config {

struct KeptPath {
    std::filesystem::path path;  ///< where the file is now
};
/// Whether the file was moved aside; `detail` says why not (it is then where it was).
using KeptAside = Result<Failure, KeptPath>;

/// The name a file kept aside at `when` gets: "<name>.broken-YYYYMMDD-HHMMSS" in the same folder.
[[nodiscard]] std::filesystem::path keptAsideName(const std::filesystem::path& file,
                                                  std::chrono::system_clock::time_point when);

/// Renames `file` to keptAsideName(file, now), with "-2", "-3" ... added when that name is taken.
KeptAside keepAside(const std::filesystem::path& file);

}  // namespace kqm::config
