/*
 * Takes and releases an exclusive flock on the file that stands for a mouse, retrying a
 * non-blocking lock every 50 ms until the allowed wait runs out. The lock lasts as long as the
 * descriptor in fd_. lock() releases any earlier hold first and keeps the descriptor only on
 * success; unlock() or the destructor closes it. Each lock() resets holder_ and error_, so they
 * describe only that call's outcome.
 */
#include "device/ExclusiveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace kqm::device {

namespace {
constexpr std::chrono::milliseconds kRetryStep(50);
}

// The source's descriptor becomes -1, so its destructor closes nothing and only this object owns
// the lock.
ExclusiveLock::ExclusiveLock(ExclusiveLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), holder_(std::move(other.holder_)), error_(std::move(other.error_)) {}

ExclusiveLock& ExclusiveLock::operator=(ExclusiveLock&& other) noexcept {
    if (this != &other) {
        // The lock held here is released before the other one is taken over.
        unlock();
        fd_ = std::exchange(other.fd_, -1);
        holder_ = std::move(other.holder_);
        error_ = std::move(other.error_);
    }
    return *this;
}

LockOutcome ExclusiveLock::lock(const std::string& path, std::chrono::milliseconds wait, Sleeper& sleeper,
                                const std::function<void(const LockHolder&)>& waiting,
                                const std::function<void()>& between) {
    unlock();
    holder_ = {};
    error_.clear();
    // Read-only and without blocking: a device node or a folder is locked, never read, and opening it has
    // no effect on the mouse.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        error_ = path + ": " + std::strerror(errno);
        return LockOutcome::Failed;
    }
    std::chrono::milliseconds waited{};
    for (bool first = true;; first = false) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            fd_ = fd;
            return LockOutcome::Held;
        }
        // An interrupted call is retried at once, and the time waited does not grow.
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) {
            error_ = path + ": " + std::strerror(errno);
            ::close(fd);
            return LockOutcome::Failed;
        }
        if (first) {
            holder_ = lockHolderOf(fd);
            if (waiting && wait.count() > 0) waiting(holder_);
        }
        // Tries happen at waited = 0, 50, 100 and so on. A wait of 200 ms gives five tries with
        // four sleeps; a wait of 0 gives one try and never calls waiting.
        if (waited >= wait) break;
        if (between) between();
        sleeper.sleep(kRetryStep);
        waited += kRetryStep;
    }
    const LockHolder last = lockHolderOf(fd);  // the program may have changed while we waited
    // If the later look finds no holder, the one seen on the first busy try is kept.
    if (last.pid != 0) holder_ = last;
    ::close(fd);
    return LockOutcome::Busy;
}

void ExclusiveLock::unlock() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing the only descriptor releases the lock
    fd_ = -1;
}

}  // namespace kqm::device
