/*
 * Plays a desktop backend whose four optional values sit in memory in the page's units. read()
 * turns each value into a Reading, checking first for a missing setting, then failReads, then
 * present or absent. write() logs the whole DesktopChanges first and then stores each field it
 * carries. It reports Unavailable, Failed, Unchanged or Applied for each field, and checks wheel
 * lines of -1 against one-screen availability instead.
 */
#pragma once
// A desktop whose store is a few numbers in memory, in the page's own units, with every write logged,
// settings that can be taken away and writes that can be made to fail.

#include <map>
#include <optional>
#include <vector>

#include "desktop/DesktopBackend.h"

namespace kqm::desktop::test {

class FakeDesktop final : public DesktopBackend {
public:
    std::optional<int> speed;
    std::optional<Acceleration> acceleration;
    std::optional<int> doubleClick;
    std::optional<int> wheelLines;
    // A setting listed here reads and writes as Unavailable with the mapped reason.
    std::map<Setting, Reason> missing;  ///< settings the desktop does not have
    bool failWrites = false;
    bool failReads = false;
    std::vector<DesktopChanges> writes;  ///< every write asked for

    [[nodiscard]] DesktopKind kind() const override { return DesktopKind::None; }
    [[nodiscard]] std::string location() const override { return "memory"; }
    [[nodiscard]] Availability availability(Setting s) const override {
        const auto it = missing.find(s);
        return it == missing.end() ? Availability::yes() : Availability::no(it->second);
    }

    [[nodiscard]] DesktopValues read() override {
        return {reading(Setting::Speed, speed), reading(Setting::Acceleration, acceleration),
                reading(Setting::DoubleClick, doubleClick), reading(Setting::WheelLines, wheelLines)};
    }

    [[nodiscard]] DesktopWriteReport write(const DesktopChanges& c) override {
        // Logged before any check, so refused and failed writes still appear in writes and
        // lastWrite().
        writes.push_back(c);
        DesktopWriteReport report;
        store(Setting::Speed, c.speed, speed, report.speed);
        store(Setting::Acceleration, c.acceleration, acceleration, report.acceleration);
        store(Setting::DoubleClick, c.doubleClick, doubleClick, report.doubleClick);
        // -1 means one-screen scrolling, so it is refused when that setting is missing, even where
        // wheel lines exist.
        if (c.wheelLines == -1 && !availability(Setting::OneScreen).available) {
            report.wheelLines = WriteOutcome::unavailable(availability(Setting::OneScreen).reason);
        } else {
            store(Setting::WheelLines, c.wheelLines, wheelLines, report.wheelLines);
        }
        return report;
    }

    /// The last write, or an empty one when nothing was written.
    [[nodiscard]] DesktopChanges lastWrite() const { return writes.empty() ? DesktopChanges{} : writes.back(); }

private:
    template <typename T>
    [[nodiscard]] Reading<T> reading(Setting s, const std::optional<T>& value) const {
        if (!availability(s).available) return Reading<T>::unavailable(availability(s).reason);
        if (failReads) return Reading<T>::failed(Reason::ReadFailed, "broken store");
        return value ? Reading<T>::of(*value) : Reading<T>::absent();
    }

    template <typename T>
    void store(Setting s, const std::optional<T>& wanted, std::optional<T>& slot, WriteOutcome& outcome) {
        // A field the write does not carry leaves its outcome at the report's default.
        if (!wanted) return;
        if (!availability(s).available) {
            outcome = WriteOutcome::unavailable(availability(s).reason);
        } else if (failWrites) {
            outcome = WriteOutcome::failed(Reason::WriteFailed, "broken store");
        } else if (slot == wanted) {
            outcome = WriteOutcome::unchanged();
        } else {
            slot = wanted;
            outcome = WriteOutcome::applied();
        }
    }
};

}  // namespace kqm::desktop::test
