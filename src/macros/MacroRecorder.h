#pragma once
// Recording a macro from the user's keys and mouse buttons. Every transition an input source reports
// goes through one call; the call adds the event's pause lines and its event line to the event list as
// one unit (or nothing), and says which row to select and whether the recording must end because the
// macro is full. A whole recording appends to an emptied list; an insert recording places its lines
// before or after the selected row, in the order they happen.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>

#include "macros/EventLines.h"
#include "macros/MacroRecord.h"

namespace kqm::macros {

/// How the pauses between recorded events are made.
enum class PauseRule {
    Recorded,  ///< the measured gap ("10")
    Default,   ///< the default delay before every event but the first ("01" + delay)
    None,      ///< no pauses ("00")
};

/// Where recorded lines go.
enum class RecordPlace {
    Append,  ///< a whole recording: at the end
    Before,  ///< an insert recording: in front of the anchor row's event
    After,   ///< an insert recording: behind it
};

/// The size limit of a macro recording in event bytes, one below the record's room.
inline constexpr std::size_t kMacroRecordingCapacity = 220;

/// What a recording may hear and what its lines must fit into.
struct RecordTarget {
    std::size_t recordSize = kMacroContentSize;      ///< the lines always encode into a record this big
    std::size_t capacity = kMacroRecordingCapacity;  ///< a key press needs its margin below this many bytes
    /// Only the left button is heard, as whole clicks: a press is taken only while its release (after a
    /// pause of up to 2040 ms by the rule) still fits, and the recording ends once no further click fits.
    bool leftButtonOnly = false;
};

struct RecordingSetup {
    PauseRule rule = PauseRule::Recorded;
    unsigned defaultDelayMs = 50;  ///< 0 .. 2040
    RecordPlace place = RecordPlace::Append;
    int anchorRow = -1;  ///< the selected row of an insert recording
    RecordTarget target{};
};

/// What one transition did.
struct [[nodiscard]] RecordStep {
    bool changed = false;  ///< lines were added
    int selectedRow = -1;  ///< the row to select when changed
    bool stop = false;     ///< the macro is full: the recording ends now
};

class MacroRecorder {
public:
    /// The size limit of a macro recording in event bytes. A press needs a margin below it for its pause.
    static constexpr std::size_t kCapacity = kMacroRecordingCapacity;

    /// Starts on `lines` as they are (empty for a whole recording); their encoded size is the start of
    /// the byte count.
    MacroRecorder(const EventList& lines, const RecordingSetup& setup);

    /// A key went down or up (desktop virtual-key code, event time in ms). A key already held that goes
    /// down again (auto-repeat) records nothing; keys without a name in the key table are ignored.
    RecordStep key(EventList& lines, std::uint8_t virtualKey, bool down, std::uint64_t timeMs);
    /// A mouse button went down or up (the macro events' bit: 0x01 left .. 0x10 backward).
    RecordStep button(EventList& lines, std::uint8_t buttonBit, bool down, std::uint64_t timeMs);

    /// While the pointer is over the record or stop button, left button transitions are not recorded.
    void setLeftButtonMuted(bool muted) { leftMuted_ = muted; }

    /// The encoded size of the events so far.
    [[nodiscard]] std::size_t byteCount() const { return bytes_; }
    /// An event did not fit: the recording should have ended.
    [[nodiscard]] bool full() const { return full_; }

private:
    struct Pending {
        std::vector<std::string> lines;
        std::size_t bytes = 0;
    };
    [[nodiscard]] Pending pausesBefore(std::uint64_t timeMs, bool splitPauses) const;
    RecordStep place(EventList& lines, Pending pending, std::uint64_t timeMs);
    void addDelayModeLine(EventList& lines) const;
    [[nodiscard]] bool fits(std::size_t more) const;
    /// What the release of a click needs at most: its byte and one pause pair (none without pauses).
    [[nodiscard]] std::size_t releaseReserve() const;

    RecordingSetup setup_;
    std::size_t bytes_ = 0;
    bool full_ = false;
    bool leftMuted_ = false;
    int anchor_ = -1;
    std::optional<std::uint64_t> lastEventMs_;
    std::set<std::uint8_t> keysDown_;
};

/// The encoded size of one pause line of `ms` milliseconds: an FE FF pair per whole 2040 ms and one
/// pair for a rest above 0 or when no pair was made.
[[nodiscard]] std::size_t pauseLineBytes(unsigned ms);

}  // namespace kqm::macros
