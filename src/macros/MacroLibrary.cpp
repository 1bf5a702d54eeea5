/*
 * Keeps the 100 library entries in one array and converts them to and from the 25600-byte file
 * layout and to the list rows. An entry counts as in use by its name alone, so count and rows stop
 * at the first unnamed entry, and closeGaps and removeAt keep named entries packed from entry 0.
 */
#include "macros/MacroLibrary.h"

#include <algorithm>

namespace kqm::macros {

LibraryEntry& MacroLibrary::entry(int i) {
    // An index below 0 gives entry 0, and one above 99 gives entry 99.
    return entries_[static_cast<std::size_t>(std::clamp(i, 0, static_cast<int>(kLibraryEntryCount) - 1))];
}
const LibraryEntry& MacroLibrary::entry(int i) const {
    return entries_[static_cast<std::size_t>(std::clamp(i, 0, static_cast<int>(kLibraryEntryCount) - 1))];
}

int MacroLibrary::count() const {
    const auto it =
        std::find_if(entries_.begin(), entries_.end(), [](const LibraryEntry& e) { return nameIsEmpty(e.name); });
    return static_cast<int>(it - entries_.begin());
}

void MacroLibrary::overlay(std::span<const std::uint8_t> fileBytes) {
    // A file longer than 25600 bytes is read only up to that size.
    const std::size_t n = std::min(fileBytes.size(), kLibraryFileSize);
    for (std::size_t at = 0; at < n; ++at) {
        // File byte `at` lands in entry at / 256 at offset at % 256; the first 32 offsets fill the
        // name, the rest the content.
        auto& e = entries_[at / kLibraryEntrySize];
        const std::size_t within = at % kLibraryEntrySize;
        if (within < kMacroNameSize)
            e.name[within] = fileBytes[at];
        else
            e.content[within - kMacroNameSize] = fileBytes[at];
    }
}

bool MacroLibrary::closeGaps() {
    const auto before = entries_;
    // stable_partition keeps the named entries in their order; comparing with the saved copy tells
    // whether anything moved or was cleared.
    const auto firstEmpty = std::stable_partition(entries_.begin(), entries_.end(),
                                                  [](const LibraryEntry& e) { return !nameIsEmpty(e.name); });
    std::fill(firstEmpty, entries_.end(), LibraryEntry{});
    return entries_ != before;
}

std::vector<std::uint8_t> MacroLibrary::toBytes() const {
    std::vector<std::uint8_t> out;
    out.reserve(kLibraryFileSize);
    for (const auto& e : entries_) {
        out.insert(out.end(), e.name.begin(), e.name.end());
        out.insert(out.end(), e.content.begin(), e.content.end());
    }
    return out;
}

std::vector<std::string> MacroLibrary::rows() const {
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(count()));
    for (int i = 0; i < count(); ++i) out.push_back(nameToUtf8(entry(i).name));
    return out;
}

void MacroLibrary::removeAt(int i) {
    // An index outside 0 .. 99 leaves the library unchanged.
    if (i < 0 || i >= static_cast<int>(kLibraryEntryCount)) return;
    std::move(entries_.begin() + i + 1, entries_.end(), entries_.begin() + i);
    entries_.back() = LibraryEntry{};
}

}  // namespace kqm::macros
