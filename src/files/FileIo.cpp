#include "files/FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "files/UniqueFd.h"

namespace kqm::files {

namespace {

std::string describe(const std::filesystem::path& path, int err) { return path.string() + ": " + std::strerror(err); }

using Fd = files::UniqueFd;

bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return true;
}

mode_t currentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

}  // namespace

FileResult readFilePrefix(const std::filesystem::path& path, std::size_t maxBytes, std::vector<std::uint8_t>& out) {
    out.clear();
    // Opened without blocking, so a FIFO or a device at the path cannot hang the program; only a regular
    // file is read.
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) return FileResult::failure(Failure::Failed, describe(path, errno));
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return FileResult::failure(Failure::Failed, describe(path, errno));
    if (S_ISDIR(st.st_mode)) return FileResult::failure(Failure::Failed, describe(path, EISDIR));
    if (!S_ISREG(st.st_mode)) return FileResult::failure(Failure::Failed, path.string() + ": not a regular file");
    out.resize(maxBytes);
    std::size_t got = 0;
    while (got < maxBytes) {
        const ssize_t n = ::read(fd.get(), out.data() + got, maxBytes - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            out.clear();
            return FileResult::failure(Failure::Failed, describe(path, err));
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    out.resize(got);
    return {};
}

namespace {

/// How many links a chain may hold before it counts as a loop (the kernel's own limit).
constexpr int kMaxLinkHops = 40;

/// What is at the end of a chain of symbolic links starting at `path`.
struct LinkEnd {
    std::filesystem::path path;  ///< the path itself, or the file the last link names
    bool exists = false;         ///< `st` describes it
    struct stat st {};
    int error = 0;  ///< errno when the chain cannot be followed
};

/// Follows symbolic links from `path` to what they finally name. A relative target counts from the folder
/// of the link that holds it; a target that does not exist yet is where a new file goes.
LinkEnd followLinks(const std::filesystem::path& path) {
    LinkEnd end{path};
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        if (::lstat(end.path.c_str(), &end.st) != 0) {
            if (errno != ENOENT) end.error = errno;
            return end;
        }
        if (!S_ISLNK(end.st.st_mode)) {
            end.exists = true;
            return end;
        }
        std::string target(static_cast<std::size_t>(end.st.st_size > 0 ? end.st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(end.path.c_str(), target.data(), target.size());
        if (n < 0) {
            end.error = errno;
            return end;
        }
        target.resize(static_cast<std::size_t>(n));
        const std::filesystem::path next(target);
        end.path = next.is_absolute() ? next : end.path.parent_path() / next;
    }
    end.error = ELOOP;
    return end;
}

/// Why the file at the end of the links must not be replaced; empty when it may be.
std::string refusal(const std::filesystem::path& path, const LinkEnd& end) {
    if (end.error != 0) return describe(path, end.error);
    if (!end.exists) return {};
    // Only a regular file is replaced: a device, FIFO, socket or folder keeps what it is, and is never
    // opened for writing (which could block or reach hardware).
    if (!S_ISREG(end.st.st_mode)) return path.string() + ": not a regular file; nothing was written";
    // A file without a write bit for anyone was made read-only on purpose. The mode bits decide rather
    // than access(W_OK), which root always passes: a read-only file stays as it is for root as well.
    if ((end.st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return path.string() + ": the file is read-only; it was not replaced";
    // Write bits for others only: this user may not write it (replacing it through the folder would).
    if (::access(end.path.c_str(), W_OK) != 0) return describe(path, errno) + "; the file was not replaced";
    return {};
}

}  // namespace

FileResult writeFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    const LinkEnd end = followLinks(path);
    if (auto why = refusal(path, end); !why.empty()) return FileResult::failure(Failure::Failed, std::move(why));
    const std::filesystem::path& target = end.path;
    const auto folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    Fd fd(::mkstemp(pattern.data()));
    if (fd.get() < 0) return FileResult::failure(Failure::Failed, describe(path, errno));
    const std::string temporary = pattern;

    // Keep the permissions of the file being replaced (and, for root, its owner: root replacing a
    // user's file must not take it away from them); a new file gets the usual 0666 less the umask.
    const mode_t mode = end.exists ? (end.st.st_mode & 07777) : (0666 & ~currentUmask());
    int err = 0;
    if (end.exists && ::geteuid() == 0 && ::fchown(fd.get(), end.st.st_uid, end.st.st_gid) != 0) err = errno;
    if (err == 0 && (::fchmod(fd.get(), mode) != 0 || !writeAll(fd.get(), bytes) || ::fsync(fd.get()) != 0))
        err = errno;
    if (::close(fd.release()) != 0 && err == 0) err = errno;
    if (err == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(temporary.c_str());
        return FileResult::failure(Failure::Failed, describe(path, err));
    }
    // Make the rename itself durable; failure here does not undo a completed replacement.
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
    return {};
}

}  // namespace kqm::files
