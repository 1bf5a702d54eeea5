#include "device/Sleeper.h"

#include <sys/prctl.h>

#include <cerrno>
#include <cstdint>
#include <ctime>

namespace kqm::device {

namespace {

/// The kernel may let a sleep overrun by the thread's timer slack (50 µs by default); the protocol sleeps
/// some 700 times a transfer, so the thread asks for the least slack once.
void narrowTimerSlack() {
    thread_local const bool narrowed = [] {
        (void)::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);  // without it sleeps only overrun a little more
        return true;
    }();
    (void)narrowed;
}

timespec plus(timespec t, std::int64_t ns) {
    t.tv_sec += static_cast<time_t>(ns / 1'000'000'000);
    t.tv_nsec += static_cast<long>(ns % 1'000'000'000);
    if (t.tv_nsec >= 1'000'000'000) {
        t.tv_nsec -= 1'000'000'000;
        ++t.tv_sec;
    }
    return t;
}

bool before(const timespec& a, const timespec& b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

/// How long before the deadline the thread stops sleeping and watches the clock instead: waking up takes
/// the kernel about this long, and a transfer sleeps some 700 times.
constexpr std::int64_t kWatchNs = 200'000;

}  // namespace

void RealSleeper::sleep(std::chrono::milliseconds duration) {
    narrowTimerSlack();
    // Absolute deadlines: a signal that wakes the thread early does not shorten the wait. The last part is
    // watched on the clock, so the wait ends at the deadline and not a wake-up later; never earlier.
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(duration).count();
    const timespec deadline = plus(now, ns);
    if (ns > kWatchNs) {
        const timespec wake = plus(now, ns - kWatchNs);
        while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &wake, nullptr) == EINTR) {}
    }
    do {
        ::clock_gettime(CLOCK_MONOTONIC, &now);
    } while (before(now, deadline));
}

}  // namespace kqm::device
