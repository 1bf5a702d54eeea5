#pragma once
// Button bitmaps waiting for the virtual mouse's identity replies, one each. A test plays presses into it
// while a poll thread takes them, so it has its own lock; a copy takes the bitmaps, not the lock.

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <mutex>
#include <optional>

namespace kqm::device {

class ButtonStateQueue {
public:
    ButtonStateQueue() = default;
    ButtonStateQueue(const ButtonStateQueue& other) : states_(other.snapshot()) {}
    ButtonStateQueue& operator=(const ButtonStateQueue& other) {
        if (this == &other) return *this;
        auto states = other.snapshot();
        const std::lock_guard lock(mutex_);
        states_ = std::move(states);
        return *this;
    }

    void push(std::initializer_list<std::uint16_t> states) {
        const std::lock_guard lock(mutex_);
        states_.insert(states_.end(), states.begin(), states.end());
    }
    /// The next bitmap, none when the queue is empty.
    [[nodiscard]] std::optional<std::uint16_t> take() {
        const std::lock_guard lock(mutex_);
        if (states_.empty()) return std::nullopt;
        const std::uint16_t state = states_.front();
        states_.pop_front();
        return state;
    }
    [[nodiscard]] std::size_t size() const {
        const std::lock_guard lock(mutex_);
        return states_.size();
    }

private:
    [[nodiscard]] std::deque<std::uint16_t> snapshot() const {
        const std::lock_guard lock(mutex_);
        return states_;
    }

    mutable std::mutex mutex_;
    std::deque<std::uint16_t> states_;
};

}  // namespace kqm::device
