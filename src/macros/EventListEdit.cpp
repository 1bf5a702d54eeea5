#include "macros/EventListEdit.h"

#include "macros/MacroCodec.h"

namespace kqm::macros {

namespace {

bool isKeyLine(const std::string& line) {
    const auto kind = lineKind(line);
    return kind == LineKind::Press || kind == LineKind::Release;
}

bool validRow(const EventList& lines, int row) { return row >= 0 && static_cast<std::size_t>(row) + 1 < lines.size(); }

}  // namespace

std::optional<int> deleteEventRow(EventList& lines, int row) {
    if (!validRow(lines, row)) return std::nullopt;
    const std::size_t t = static_cast<std::size_t>(row) + 1;
    const auto kind = lineKind(lines[t]);
    const std::string name = lineKeyName(lines[t]);
    std::optional<std::size_t> partner;
    if (kind == LineKind::Press) {
        // The partner of a press is the first later press or release line with the same key name;
        // pause, move and repeat lines in between are skipped.
        for (std::size_t i = t + 1; i < lines.size() && !partner; ++i) {
            if (isKeyLine(lines[i]) && lineKeyName(lines[i]) == name) partner = i;
        }
    } else if (kind == LineKind::Release) {
        for (std::size_t i = t - 1; i >= 1 && !partner; --i) {
            if (isKeyLine(lines[i]) && lineKeyName(lines[i]) == name) partner = i;
        }
    }
    int selected = row > 0 ? row - 1 : 0;
    // The later of the two lines is erased first so that the earlier index still points at the
    // same line.
    if (partner && *partner > t) {
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(*partner));
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(t));
    } else if (partner) {
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(t));
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(*partner));
        // The partner lay above the row, so the selection moves up two: deleting row 5 together
        // with its press at row 3 selects row 3.
        selected = row > 1 ? row - 2 : 0;
    } else {
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(t));
    }
    if (lines.size() <= 1) return std::nullopt;
    return selected;
}

EditResult insertEventLine(EventList& lines, int row, std::string line, bool after, std::size_t recordSize) {
    if (lines.empty()) lines.emplace_back("00");
    std::size_t at = 1;
    int selected = 0;
    if (lines.size() > 1) {
        if (!validRow(lines, row)) return {EditStatus::NoRow, -1};
        // Inserting after row 2 puts the line at index 4, which becomes row 3 and is selected;
        // inserting before puts it at index 3 and keeps row 2 selected.
        at = static_cast<std::size_t>(row) + (after ? 2 : 1);
        selected = after ? row + 1 : row;
    }
    EventList changed = lines;
    changed.insert(changed.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
    if (!eventListFits(changed, recordSize)) return {EditStatus::TooLong, row};
    lines = std::move(changed);
    return {EditStatus::Done, selected};
}

EditResult replaceEventLine(EventList& lines, int row, std::string line, std::size_t recordSize) {
    if (!validRow(lines, row)) return {EditStatus::NoRow, -1};
    EventList changed = lines;
    changed[static_cast<std::size_t>(row) + 1] = std::move(line);
    if (!eventListFits(changed, recordSize)) return {EditStatus::TooLong, row};
    lines = std::move(changed);
    return {EditStatus::Done, row};
}

std::optional<std::string> repeatStartLineForCount(int count) {
    if (count < 1 || count > 256) return std::nullopt;
    // Count 1 stores 0 and count 256 stores 255, so the stored byte always fits.
    return repeatStartLine(static_cast<std::uint8_t>(count - 1));
}

}  // namespace kqm::macros
