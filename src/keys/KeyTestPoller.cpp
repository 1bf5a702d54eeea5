/*
 * Runs the poll loop on the caller's thread. It talks to other threads through a mutex-guarded
 * stop flag with a condition variable, plus two atomics that the window reads. requestStop sets
 * the flag and wakes any blink pause, so run returns promptly.
 */
#include "keys/KeyTestPoller.h"

#include <array>

namespace kqm::keys {

KeyTestPoller::KeyTestPoller(Hooks hooks, std::chrono::milliseconds blinkStep)
    : hooks_(std::move(hooks)), blinkStep_(blinkStep) {}

std::vector<int> KeyTestPoller::pressedButtons(std::uint16_t bitmap) {
    std::vector<int> buttons;
    for (int bit = 0; bit < kButtons; ++bit) {
        // Bits count from 0, so bitmap 0x0005 gives buttons 1 and 3; bits 9 and above are ignored.
        if ((bitmap >> bit) & 1U) buttons.push_back(bit + 1);
    }
    return buttons;
}

bool KeyTestPoller::run() {
    while (!stopRequested()) {
        const auto bitmap = hooks_.poll();
        if (!bitmap) return false;
        for (int button : pressedButtons(*bitmap)) {
            if (stopRequested()) return true;
            blinking_ = true;
            pressed_ = true;
            const bool whole = blink(button);
            blinking_ = false;
            if (!whole) return true;
        }
    }
    return true;
}

bool KeyTestPoller::blink(int button) {
    constexpr std::array<bool, 4> kSteps{false, true, false, true};
    for (std::size_t step = 0; step < kSteps.size(); ++step) {
        hooks_.showKey(button, kSteps[step]);
        // There is no pause after the last step, so one blink waits three steps in all.
        if (step + 1 == kSteps.size()) break;
        if (!pause()) {
            if (!kSteps[step]) hooks_.showKey(button, true);  // a key is never left hidden
            return false;
        }
    }
    return true;
}

bool KeyTestPoller::pause() {
    std::unique_lock lock(mutex_);
    // Once stopping_ is set, wait_for with a predicate returns true, so pause reports false; a
    // plain timeout gives true.
    return !wake_.wait_for(lock, blinkStep_, [this] { return stopping_; });
}

bool KeyTestPoller::stopRequested() {
    const std::lock_guard lock(mutex_);
    return stopping_;
}

void KeyTestPoller::requestStop() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
}

}  // namespace kqm::keys
