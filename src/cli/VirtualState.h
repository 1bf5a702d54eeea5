#pragma once
// The virtual mouse's memory kept in a file between runs of the tool.

#include <filesystem>
#include <ostream>
#include <string>

#include "base/Result.h"
#include "cli/ExitCode.h"
#include "config/DeviceImage.h"
#include "device/ExclusiveLock.h"
#include "files/FileIo.h"

namespace kqm::cli {

struct VirtualMemory {
    config::DeviceImage memory{};
};
/// The memory, or why the state file cannot be used.
using VirtualStateLoad = Result<Failure, VirtualMemory>;

/// The memory kept in `path`; factory image 1 when the file does not exist yet. A file of another size
/// is refused rather than half used.
[[nodiscard]] VirtualStateLoad loadVirtualState(const std::filesystem::path& path);

/// Locks the folder of the state file against other runs of the tool (waiting as for a real mouse);
/// kExitBusy, said on `err`, when another run kept it.
[[nodiscard]] ExitCode lockVirtualState(const std::filesystem::path& path, device::ExclusiveLock& lock,
                                        device::Sleeper& sleeper, std::ostream& err);

[[nodiscard]] files::FileResult saveVirtualState(const std::filesystem::path& path, const config::DeviceImage& memory);

/// Keeps the memory after a run: written only when it differs from `loaded` (what loadVirtualState gave),
/// so a command that never wrote the mouse (a usage error, a refused file) leaves the file as it was, or
/// absent. A write that went only part of the way changed the memory and is kept as it is.
[[nodiscard]] files::FileResult keepVirtualState(const std::filesystem::path& path, const config::DeviceImage& loaded,
                                                 const config::DeviceImage& memory);

}  // namespace kqm::cli
