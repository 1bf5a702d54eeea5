/*
 * Keeps the virtual mouse's 2048-byte memory in a file. Loading gives factory image 1 when the
 * file is missing and refuses any other size. Locking takes the file's folder through
 * ExclusiveLock, waiting and reporting as for a real mouse. Keeping writes the file atomically,
 * and only when the memory differs from what was loaded.
 */
#include "cli/VirtualState.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "cli/MouseSession.h"
#include "config/FactoryImages.h"

namespace kqm::cli {

VirtualStateLoad loadVirtualState(const std::filesystem::path& path) {
    VirtualStateLoad result;
    std::error_code ec;
    // exists with an error_code does not throw; a failed check returns false and also gives the
    // factory image.
    if (!std::filesystem::exists(path, ec)) {
        result.memory = config::factoryImage(1);
        return result;
    }
    std::vector<std::uint8_t> bytes;
    // Reading one byte over the image size makes a longer file show up: 2049 bytes read means the
    // file is refused.
    if (auto read = files::readFilePrefix(path, config::kImageSize + 1, bytes); !read) {
        return VirtualStateLoad::failure(Failure::Failed, read.detail);
    }
    if (bytes.size() != config::kImageSize) {
        return VirtualStateLoad::failure(Failure::Failed, path.string() + ": not a virtual mouse state (" +
                                                              std::to_string(bytes.size()) + " bytes instead of 2048)");
    }
    std::copy(bytes.begin(), bytes.end(), result.memory.begin());
    return result;
}

ExitCode lockVirtualState(const std::filesystem::path& path, device::ExclusiveLock& lock, device::Sleeper& sleeper,
                          std::ostream& err) {
    // A bare file name has no parent path, so the current directory is locked.
    const auto folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    const auto say = [&err](const device::LockHolder& holder, std::string_view what) {
        err << inUseText("The virtual mouse", holder) << what;
    };
    const auto outcome = lock.lock(folder.string(), MouseSession::kLockWait, sleeper,
                                   [&](const device::LockHolder& holder) { say(holder, "; waiting for it.\n"); });
    // Only Busy stops the run; every other outcome goes on with kExitOk.
    if (outcome == device::LockOutcome::Busy) {
        say(lock.holder(), "; nothing was done. Try again when it has finished.\n");
        return kExitBusy;
    }
    // A folder that cannot be locked (another file system's rules) is used as it is; the file is still
    // replaced whole.
    return kExitOk;
}

files::FileResult saveVirtualState(const std::filesystem::path& path, const config::DeviceImage& memory) {
    return files::writeFileAtomically(path, memory);
}

files::FileResult keepVirtualState(const std::filesystem::path& path, const config::DeviceImage& loaded,
                                   const config::DeviceImage& memory) {
    // An unchanged memory returns a default FileResult without writing, so the file stays as it
    // was, or absent.
    if (memory == loaded) return {};
    return saveVirtualState(path, memory);
}

}  // namespace kqm::cli
