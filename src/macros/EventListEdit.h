#pragma once
// Changes to an event list made from its on-screen rows (row i is line i + 1): deleting an event with
// its partner press or release, inserting a line before or after a row, replacing a row's line. Every
// change that adds bytes is refused when the list would no longer fit its record.

#include <cstddef>
#include <optional>
#include <string>

#include "macros/EventLines.h"

namespace kqm::macros {

/// Deletes row `row`. A press goes with the first later release of the same key name, a release with
/// the nearest earlier press; the search stays between the delay-mode line and the end of the list, and
/// an event without a partner is deleted alone. Returns the row to select (nothing when no rows remain,
/// or when `row` names no row, in which case the list is unchanged).
std::optional<int> deleteEventRow(EventList& lines, int row);

enum class EditStatus {
    Done,
    NoRow,    ///< `row` names no row (and the list is not empty)
    TooLong,  ///< the record could not hold the list (or a line cannot be encoded): nothing changed
};

struct [[nodiscard]] EditResult {
    EditStatus status = EditStatus::Done;
    int selected = -1;
};

/// Inserts `line` before row `row` (it becomes row `row`) or after it. An empty list of rows takes the
/// line as its first row. Refused when the list would not fit a record of `recordSize` bytes.
EditResult insertEventLine(EventList& lines, int row, std::string line, bool after, std::size_t recordSize);

/// Replaces row `row`'s line; refused when the list would not fit a record of `recordSize` bytes.
EditResult replaceEventLine(EventList& lines, int row, std::string line, std::size_t recordSize);

/// The repeat-start line of a base macro for a repeat count of 1 .. 256 ("7 FD" + count - 1); nothing
/// for a count that gives no valid event.
[[nodiscard]] std::optional<std::string> repeatStartLineForCount(int count);

}  // namespace kqm::macros
