#pragma once
// The polling loop of the key test, run on a worker thread: it asks the mouse for its button bitmap again
// and again, and the key of every pressed button blinks (hidden, shown, hidden, shown, one step apart).
// A press is remembered until the countdown takes it. The loop ends when asked to, cutting a blink short
// with the key shown again, or when the mouse no longer answers. Plain C++: the window hands in the poll
// and shows the keys.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace kqm::keys {

class KeyTestPoller {
public:
    /// Bits 0..8 of the bitmap stand for buttons 1..9; bits 9..15 mean nothing.
    static constexpr int kButtons = 9;

    struct Hooks {
        /// The mouse's button bitmap; nothing when the mouse did not answer.
        std::function<std::optional<std::uint16_t>()> poll;
        /// Shows or hides the key of button 1..9; called on the polling thread.
        std::function<void(int button, bool visible)> showKey;
    };

    KeyTestPoller(Hooks hooks, std::chrono::milliseconds blinkStep);

    /// The buttons pressed in `bitmap`, in bit order.
    [[nodiscard]] static std::vector<int> pressedButtons(std::uint16_t bitmap);

    /// Polls until asked to stop (true) or until the mouse does not answer a poll (false).
    bool run();
    /// Asks run() to return, waking it from a blink step. Safe from any thread.
    void requestStop();

    /// A key is blinking now.
    [[nodiscard]] bool blinking() const { return blinking_; }
    /// Whether a press was seen since the last call.
    [[nodiscard]] bool takePress() { return pressed_.exchange(false); }

private:
    /// The four steps of one blink; false when a stop cut it short.
    bool blink(int button);
    /// Waits one blink step; false when asked to stop meanwhile.
    bool pause();
    [[nodiscard]] bool stopRequested();

    Hooks hooks_;
    std::chrono::milliseconds blinkStep_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::atomic<bool> blinking_{false};
    std::atomic<bool> pressed_{false};
};

}  // namespace kqm::keys
