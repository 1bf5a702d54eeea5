#pragma once
// The countdown of the key test, one tick a second: the test button shows 5, 4, .. 0 and the test ends
// on the tick that shows 0. A press seen since the last tick starts it again, and the button shows its
// own caption for that tick. Plain C++.

#include <optional>

namespace kqm::keys {

class KeyTestCountdown {
public:
    static constexpr int kFrom = 5;

    struct Tick {
        std::optional<int> shown;  ///< the number to show; none: the button's own caption
        bool ends = false;         ///< the test ends with this tick
    };

    Tick tick(bool pressSeen);
    void restart() { count_ = 0; }

private:
    int count_ = 0;  ///< ticks since the start or the last press
};

}  // namespace kqm::keys
