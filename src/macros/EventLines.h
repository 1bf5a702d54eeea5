#pragma once
// The editor's text form of a macro, one line per event. Line 0 is the delay-mode line ("10", "01" +
// default delay, "00"); lines 1 .. n are event lines: a kind digit, a blank and a payload, for example
// "0 48", "1 LeftKey CODE:00A1", "4 FBF4", "7 FD04", "8 00FC". Row i of an on-screen list shows line i + 1.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kqm::macros {

/// The lines of one macro; element 0 is the delay-mode line.
using EventList = std::vector<std::string>;

enum class LineKind : int {
    Pause = 0,
    Press = 1,
    Release = 2,
    MoveXPositive = 3,
    MoveXNegative = 4,
    MoveYPositive = 5,
    MoveYNegative = 6,
    RepeatStart = 7,
    RepeatEnd = 8,
};

/// The kind digit of an event line (also the index of its icon), or nothing for any other text.
[[nodiscard]] std::optional<LineKind> lineKind(std::string_view line);

/// How the pauses of a macro were made, as line 0 records it.
enum class DelayMode {
    Recorded,  ///< "10": the measured gaps
    Default,   ///< "01" + ms: every pause is the default delay
    None,      ///< "00": no pauses
};

[[nodiscard]] std::string delayModeLine(DelayMode mode, unsigned defaultDelayMs = 0);

// Builders of event lines.
[[nodiscard]] std::string pauseLine(unsigned ms);
/// "1 " or "2 " + name + " CODE:" + four hex digits.
[[nodiscard]] std::string codeLine(bool press, std::string_view name, std::uint16_t code);
/// A macro mouse button (bit 0x01 .. 0x10 of the events' own order); nothing for another bit.
[[nodiscard]] std::optional<std::string> buttonLine(bool press, std::uint8_t buttonBit);
/// A modifier key (bit 0x01, 0x02, 0x04, 0x08 or 0x80); nothing for another bit.
[[nodiscard]] std::optional<std::string> modifierLine(bool press, std::uint8_t modifierBit);
[[nodiscard]] std::string keyLine(bool press, std::string_view keyName, std::uint8_t usage);
/// "3 FB"/"4 FB" + the two's-complement byte; the value is clamped to -128 .. 127, and 0 is "3 FB00".
[[nodiscard]] std::string moveXLine(int value);
[[nodiscard]] std::string moveYLine(int value);
/// "7 FD" + the stored byte (repeat count - 1 in a macro).
[[nodiscard]] std::string repeatStartLine(std::uint8_t stored);
[[nodiscard]] std::string repeatEndLine();

/// Pause lines for a measured gap before a recorded mouse event: the gap is cut to 10200 ms, then one
/// "0 2040" per whole 2040 ms and one line with the rest when it is above 0.
[[nodiscard]] std::vector<std::string> splitPauseLines(unsigned ms);
/// The longest gap a recording keeps (five FE FF pairs).
inline constexpr unsigned kMaxRecordedPauseMs = 10200;

/// How a repeat-start row shows its count: the base macro list shows the repeat count (stored + 1),
/// the fire macro list the stored byte itself.
enum class RepeatDisplay { Count, StoredByte };

/// The text of the row that shows `line`: "LeftKey", "48 ms", "X-Axis  12", "Y-Axis  -3",
/// "Rep-Start  5", "Rep-Stop". Short or malformed lines give what can be read, never more.
[[nodiscard]] std::string rowText(std::string_view line, RepeatDisplay repeat = RepeatDisplay::Count);

/// The key name of a press or release line (from the third character, without " CODE:xxxx"); press and
/// release lines of one key compare equal.
[[nodiscard]] std::string lineKeyName(std::string_view line);

}  // namespace kqm::macros
