#pragma once
// The virtual mouse's memory kept in a file between runs of the tool.

#include <filesystem>
#include <string>

#include "config/DeviceImage.h"
#include "config/FileIo.h"

namespace kqm::cli {

struct VirtualStateLoad {
    bool ok = true;
    config::DeviceImage memory{};
    std::string error;
};

/// The memory kept in `path`; factory image 1 when the file does not exist yet. A file of another size
/// is refused rather than half used.
[[nodiscard]] VirtualStateLoad loadVirtualState(const std::filesystem::path& path);

[[nodiscard]] config::FileResult saveVirtualState(const std::filesystem::path& path, const config::DeviceImage& memory);

}  // namespace kqm::cli
