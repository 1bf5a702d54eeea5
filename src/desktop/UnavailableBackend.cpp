/*
 * Reports the one stored reason for all four settings on every read; on a write, only the settings
 * the change asks for get an unavailable outcome with that reason, the others a
 * default-constructed outcome.
 */
#include "desktop/UnavailableBackend.h"

namespace kqm::desktop {

DesktopValues UnavailableBackend::read() {
    return {Reading<int>::unavailable(reason_), Reading<Acceleration>::unavailable(reason_),
            Reading<int>::unavailable(reason_), Reading<int>::unavailable(reason_)};
}

DesktopWriteReport UnavailableBackend::write(const DesktopChanges& changes) {
    const auto outcome = [&](bool requested) {
        return requested ? WriteOutcome::unavailable(reason_) : WriteOutcome{};
    };
    return {outcome(changes.speed.has_value()), outcome(changes.acceleration.has_value()),
            outcome(changes.doubleClick.has_value()), outcome(changes.wheelLines.has_value())};
}

}  // namespace kqm::desktop
