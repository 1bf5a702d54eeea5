#pragma once
// One program at a time on a mouse: an exclusive advisory lock (flock) on a file that stands for the
// mouse, its hidraw node or the file that keeps a virtual mouse. Every process that talks to the mouse
// takes it for the whole transaction, so two programs never interleave their feature reports.

#include <chrono>
#include <functional>
#include <string>

#include "device/LockHolder.h"
#include "device/Sleeper.h"

namespace kqm::device {

enum class LockOutcome : std::uint8_t {
    Held,    ///< this lock now holds the file
    Busy,    ///< another program held it for the whole wait
    Failed,  ///< the file cannot be opened or locked at all (`error` says why)
};

class ExclusiveLock {
public:
    ExclusiveLock() = default;
    ExclusiveLock(const ExclusiveLock&) = delete;
    ExclusiveLock& operator=(const ExclusiveLock&) = delete;
    ExclusiveLock(ExclusiveLock&& other) noexcept;
    ExclusiveLock& operator=(ExclusiveLock&& other) noexcept;
    ~ExclusiveLock() { unlock(); }

    /// Tries to take `path` at once and then every 50 ms until `wait` has passed (time goes through
    /// `sleeper`). `waiting` is told once, with the holder, when the first try finds the file held, and
    /// `between` runs between tries (the window keeps itself alive there).
    [[nodiscard]] LockOutcome lock(const std::string& path, std::chrono::milliseconds wait, Sleeper& sleeper,
                                   const std::function<void(const LockHolder&)>& waiting = {},
                                   const std::function<void()>& between = {});
    void unlock();
    [[nodiscard]] bool held() const { return fd_ >= 0; }

    /// Who holds the file when the last lock() found it busy.
    [[nodiscard]] const LockHolder& holder() const { return holder_; }
    /// Why lock() failed.
    [[nodiscard]] const std::string& error() const { return error_; }

private:
    int fd_ = -1;
    LockHolder holder_;
    std::string error_;
};

}  // namespace kqm::device
