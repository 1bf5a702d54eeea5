/*
 * Reads and writes whole files with POSIX calls. readFilePrefix reads at most a given number of
 * bytes, and only from a regular file. writeFileAtomically replaces a file by writing a temporary
 * beside it and renaming that over the target. Fd closes its descriptor on every return path, and
 * release() lets the writer close it itself so it can see the error.
 */
#include "config/FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace kqm::config {

namespace {

std::string describe(const std::filesystem::path& path, int err) { return path.string() + ": " + std::strerror(err); }

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    [[nodiscard]] int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// write may take fewer bytes than asked; the rest goes in further calls, and a call interrupted by
// a signal is retried.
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
    // umask can only be read by setting it, so it is set to 0 and put straight back.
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
    if (fd.get() < 0) return FileResult::failure(describe(path, errno));
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return FileResult::failure(describe(path, errno));
    if (S_ISDIR(st.st_mode)) return FileResult::failure(describe(path, EISDIR));
    if (!S_ISREG(st.st_mode)) return FileResult::failure(path.string() + ": not a regular file");
    // The buffer is made full size and then shrunk to what was read: a 10-byte file read with
    // maxBytes 2049 ends with 10 bytes.
    out.resize(maxBytes);
    std::size_t got = 0;
    while (got < maxBytes) {
        const ssize_t n = ::read(fd.get(), out.data() + got, maxBytes - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            out.clear();
            return FileResult::failure(describe(path, err));
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    out.resize(got);
    return {};
}

FileResult writeFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    const auto folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    // The temporary sits in the same folder, so the rename stays on one file system; for
    // "/x/a.bin" the pattern is "/x/.a.bin.XXXXXX".
    std::string pattern = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    Fd fd(::mkstemp(pattern.data()));
    if (fd.get() < 0) return FileResult::failure(describe(path, errno));
    const std::string temporary = pattern;

    // Keep the permissions of the file being replaced; a new file gets the usual 0666 less the umask.
    struct stat old {};
    // mkstemp creates the file with mode 0600, so the mode is set explicitly; with umask 022 a new
    // file gets 0644.
    const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : (0666 & ~currentUmask());
    int err = 0;
    // The data is synced before the rename, so the bytes are on disk before the target's name
    // points at them.
    if (::fchmod(fd.get(), mode) != 0 || !writeAll(fd.get(), bytes) || ::fsync(fd.get()) != 0) err = errno;
    if (::close(fd.release()) != 0 && err == 0) err = errno;
    if (err == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(temporary.c_str());
        return FileResult::failure(describe(path, err));
    }
    // Make the rename itself durable; failure here does not undo a completed replacement.
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
    return {};
}

}  // namespace kqm::config
