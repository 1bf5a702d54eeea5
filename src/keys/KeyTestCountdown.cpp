/*
 * Turns one-second ticks into the number to show and the end signal.
 */
#include "keys/KeyTestCountdown.h"

namespace kqm::keys {

KeyTestCountdown::Tick KeyTestCountdown::tick(bool pressSeen) {
    if (pressSeen) {
        count_ = 0;
        return {};
    }
    // With count_ at 5, the tick shows 0 and ends the test.
    const Tick tick{kFrom - count_, count_ == kFrom};
    ++count_;
    return tick;
}

}  // namespace kqm::keys
