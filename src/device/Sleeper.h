#pragma once
// Every wait of the protocol goes through a Sleeper, so tests can count the mandated waits instead of
// spending them.

#include <chrono>

namespace kqm::device {

class Sleeper {
public:
    virtual ~Sleeper() = default;
    virtual void sleep(std::chrono::milliseconds duration) = 0;
};

/// Really waits.
class RealSleeper final : public Sleeper {
public:
    void sleep(std::chrono::milliseconds duration) override;
};

/// Adds up what it was asked to wait, without waiting.
class CountingSleeper final : public Sleeper {
public:
    void sleep(std::chrono::milliseconds duration) override { total_ += duration; }
    [[nodiscard]] std::chrono::milliseconds total() const { return total_; }
    void reset() { total_ = {}; }

private:
    std::chrono::milliseconds total_{};
};

}  // namespace kqm::device
