#pragma once
// Which program holds a lock on a file, where the system tells it (/proc/locks and /proc/PID/comm).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kqm::device {

struct LockHolder {
    long pid = 0;         ///< 0 when unknown
    std::string program;  ///< the process's name, empty when unknown
};

/// The file a lock stands on, as /proc/locks names it: the device of its file system and its inode.
struct LockedFile {
    unsigned major = 0;
    unsigned minor = 0;
    unsigned long long inode = 0;
};

/// The process that holds a granted flock on `file` in the text of /proc/locks; nullopt when none is listed.
[[nodiscard]] std::optional<long> flockHolderPid(std::string_view procLocks, const LockedFile& file);

/// The holder of a flock on the file open at `fd` (another process's; this one holds none), as far as
/// the system tells; an empty holder when it cannot be known.
[[nodiscard]] LockHolder lockHolderOf(int fd);

/// "kqm2710ctl, process 4321", "process 4321" or "" for people.
[[nodiscard]] std::string describe(const LockHolder& holder);

}  // namespace kqm::device
