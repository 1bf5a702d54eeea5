#pragma once
// Interrupt signals (SIGINT, SIGTERM, SIGHUP) while the tool talks to the mouse. A read stops before its
// next chunk. A write goes on to its end and its verification at the first signal (so that the mouse
// never keeps half of it), and is abandoned before its next chunk at the second. Either way the
// transaction ends with the commands that leave configuration mode, and the tool exits with 128 + the
// signal's number, as a shell reports a program a signal ended.

#include <unistd.h>

#include <csignal>
#include <string_view>

namespace kqm::cli {

/// What the tool is doing with the mouse, which decides what a signal does.
enum class TransferPhase : int {
    Idle,     ///< nothing sent to the mouse yet: a signal ends the program at once, as without handlers
    Reading,  ///< talking to the mouse: a transfer stops before its next chunk
    Writing,  ///< the first signal lets the write and its verification finish; the second abandons it
};

/// The signals counted for one run of the tool. noteSignal is what a signal handler calls: it only
/// stores and write()s, so it is async-signal-safe.
class Interruption {
public:
    /// `messageFd` is where a signal during a write is announced at once (stderr; -1 for nowhere).
    explicit Interruption(int messageFd = STDERR_FILENO) : messageFd_(messageFd) {}
    Interruption(const Interruption&) = delete;
    Interruption& operator=(const Interruption&) = delete;

    void noteSignal(int number) noexcept;

    [[nodiscard]] int count() const noexcept { return count_; }
    [[nodiscard]] bool interrupted() const noexcept { return count_ > 0; }
    /// The first signal's number, 0 before any.
    [[nodiscard]] int signalNumber() const noexcept { return signal_; }
    /// "SIGINT", "SIGTERM", "SIGHUP", or "a signal".
    [[nodiscard]] std::string_view signalName() const noexcept;
    /// 128 + the first signal's number.
    [[nodiscard]] int exitCode() const noexcept { return 128 + signal_; }

    void setPhase(TransferPhase phase) noexcept { phase_ = static_cast<int>(phase); }
    [[nodiscard]] TransferPhase phase() const noexcept { return static_cast<TransferPhase>(phase_); }
    /// Whether a transfer must stop before its next chunk: a read at the first signal, a write at the second.
    [[nodiscard]] bool stopTransfer() const noexcept { return count_ >= (phase() == TransferPhase::Writing ? 2 : 1); }

private:
    void say(std::string_view text) const noexcept;

    volatile std::sig_atomic_t count_ = 0;
    volatile std::sig_atomic_t signal_ = 0;
    volatile std::sig_atomic_t phase_ = static_cast<int>(TransferPhase::Idle);
    int messageFd_;
};

/// Handlers for SIGINT, SIGTERM and SIGHUP that count into `target` for as long as this object lives (one
/// at a time); the dispositions before are restored afterwards. While `target` is Idle, a signal ends the
/// program as it would without them.
class InterruptionHandlers {
public:
    explicit InterruptionHandlers(Interruption& target);
    ~InterruptionHandlers();
    InterruptionHandlers(const InterruptionHandlers&) = delete;
    InterruptionHandlers& operator=(const InterruptionHandlers&) = delete;

private:
    struct sigaction previous_[3]{};
};

}  // namespace kqm::cli
