#pragma once
// What a desktop's settings store offers the page: reading its pointer speed, acceleration switch,
// double-click time and wheel lines in the page's own units, and writing them back. Each backend maps
// these units to its desktop's (desktop/DesktopUnits.h) and tells the running desktop about a change.
//
// Units on this side of the interface:
//   speed          1..20 (10 is the usual middle)
//   acceleration   the three integers `MouseSpeed`, `MouseThreshold1`, `MouseThreshold2`
//   double-click   milliseconds
//   wheel lines    lines per notch; -1 = one screen at a time

#include <optional>
#include <string>

#include "desktop/Acceleration.h"
#include "desktop/DesktopKind.h"
#include "desktop/Reason.h"
#include "desktop/Setting.h"

namespace kqm::desktop {

/// Whether the desktop has a setting at all, and why not.
struct Availability {
    bool available = false;
    Reason reason = Reason::None;  ///< set when !available

    [[nodiscard]] static Availability yes() { return {true, Reason::None}; }
    [[nodiscard]] static Availability no(Reason why) { return {false, why}; }
};

enum class ReadStatus {
    Value,        ///< `value` holds what the desktop uses
    Absent,       ///< the store holds no value for it (or none that is a number): nothing is read
    Unavailable,  ///< the desktop has no such setting (`reason`)
    Failed,       ///< the store could not be read (`reason`, `detail`)
};

/// One value read from the desktop.
template <typename T>
struct Reading {
    ReadStatus status = ReadStatus::Absent;
    T value{};
    /// The desktop does not store the value and uses its built-in default, which `value` holds.
    bool desktopDefault = false;
    Reason reason = Reason::None;
    /// The system's words about a failure (a file error, a GLib message); with a value, a note on where
    /// it comes from or how the desktop took the stored text ("set in /etc/xdg/kdeglobals").
    std::string detail;

    [[nodiscard]] bool hasValue() const { return status == ReadStatus::Value; }
    [[nodiscard]] static Reading of(T v, bool isDefault = false) { return {ReadStatus::Value, v, isDefault, {}, {}}; }
    [[nodiscard]] static Reading absent() { return {}; }
    [[nodiscard]] static Reading unavailable(Reason why) { return {ReadStatus::Unavailable, T{}, false, why, {}}; }
    [[nodiscard]] static Reading failed(Reason why, std::string detail) {
        return {ReadStatus::Failed, T{}, false, why, std::move(detail)};
    }
};

/// Everything read from the desktop at once.
struct DesktopValues {
    Reading<int> speed;
    Reading<Acceleration> acceleration;
    Reading<int> doubleClick;
    Reading<int> wheelLines;
};

/// What to write; an empty member is left as the desktop has it.
struct DesktopChanges {
    std::optional<int> speed;
    std::optional<Acceleration> acceleration;
    std::optional<int> doubleClick;
    std::optional<int> wheelLines;
};

enum class WriteStatus {
    NotRequested,  ///< nothing was asked for this value
    Applied,       ///< stored, and the running desktop uses it now
    Unchanged,     ///< the desktop already held this value (as its own units read back): nothing written
    AppliesLater,  ///< stored; the running desktop takes it later (`reason`: NextLogin or NotNotified)
    Unavailable,   ///< the desktop has no such setting (`reason`)
    Failed,        ///< not stored (`reason`, `detail`)
};

struct WriteOutcome {
    WriteStatus status = WriteStatus::NotRequested;
    Reason reason = Reason::None;
    std::string detail;

    /// The value is now what the desktop holds (Applied, Unchanged, AppliesLater) or was not asked for.
    [[nodiscard]] bool ok() const { return status != WriteStatus::Unavailable && status != WriteStatus::Failed; }
    /// The value is stored (now or before).
    [[nodiscard]] bool stored() const {
        return status == WriteStatus::Applied || status == WriteStatus::Unchanged ||
               status == WriteStatus::AppliesLater;
    }
    [[nodiscard]] static WriteOutcome applied() { return {WriteStatus::Applied, Reason::None, {}}; }
    [[nodiscard]] static WriteOutcome unchanged() { return {WriteStatus::Unchanged, Reason::None, {}}; }
    [[nodiscard]] static WriteOutcome later(Reason why, std::string detail = {}) {
        return {WriteStatus::AppliesLater, why, std::move(detail)};
    }
    [[nodiscard]] static WriteOutcome unavailable(Reason why) { return {WriteStatus::Unavailable, why, {}}; }
    [[nodiscard]] static WriteOutcome failed(Reason why, std::string detail) {
        return {WriteStatus::Failed, why, std::move(detail)};
    }
};

/// The outcome of one write, value by value.
struct [[nodiscard]] DesktopWriteReport {
    WriteOutcome speed;
    WriteOutcome acceleration;
    WriteOutcome doubleClick;
    WriteOutcome wheelLines;

    /// Every requested value is stored.
    [[nodiscard]] bool ok() const { return speed.ok() && acceleration.ok() && doubleClick.ok() && wheelLines.ok(); }
};

class DesktopBackend {
public:
    virtual ~DesktopBackend() = default;

    [[nodiscard]] virtual DesktopKind kind() const = 0;
    /// Where the values live, for people: "GSettings org.gnome.desktop.peripherals.mouse",
    /// "/home/u/.config/kcminputrc and kdeglobals", "X display :0"; empty when there is none.
    [[nodiscard]] virtual std::string location() const = 0;
    /// Whether the desktop has the setting. Fixed for the backend's life, except a setting the system's
    /// administrator locks (Reason::Locked), which a backend may find at every read() and write().
    [[nodiscard]] virtual Availability availability(Setting setting) const = 0;
    /// Reads every value the desktop has.
    [[nodiscard]] virtual DesktopValues read() = 0;
    /// Writes the requested values and tells the running desktop. A value the desktop already holds is
    /// not rewritten (Unchanged). Wheel lines -1 needs Setting::OneScreen.
    [[nodiscard]] virtual DesktopWriteReport write(const DesktopChanges& changes) = 0;
};

}  // namespace kqm::desktop
