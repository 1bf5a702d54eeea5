#pragma once
// The PC macro library: 100 entries of a 32-byte name and a 224-byte macro, kept without gaps (the
// entries in use are 0 .. n - 1). Its file, and the export files, are the entries in index order,
// 256 bytes each.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "macros/MacroArea.h"

namespace kqm::macros {

inline constexpr std::size_t kLibraryEntryCount = 100;
inline constexpr std::size_t kLibraryEntrySize = kSlotSize;  // 32 name bytes + 224 content bytes
inline constexpr std::size_t kLibraryFileSize = kLibraryEntryCount * kLibraryEntrySize;

/// A library entry has the layout of a device slot.
using LibraryEntry = MacroSlot;

class MacroLibrary {
public:
    /// Entry i = 0 .. 99 (i outside that range is clamped into it).
    [[nodiscard]] LibraryEntry& entry(int i);
    [[nodiscard]] const LibraryEntry& entry(int i) const;

    /// The number of entries in use, counted from entry 0 up to the first unnamed one.
    [[nodiscard]] int count() const;

    /// Copies the records a file holds over the entries, from entry 0 on; bytes past the file's end
    /// leave the entries as they were.
    void overlay(std::span<const std::uint8_t> fileBytes);

    /// Moves the named entries down over unnamed ones, keeping their order, so that every entry in use
    /// has a row of the lists, and clears the unnamed entries after them. True when anything changed.
    bool closeGaps();

    /// The 25600 bytes of the library file.
    [[nodiscard]] std::vector<std::uint8_t> toBytes() const;

    /// The list rows: the names of entries 0 .. count() - 1 as text.
    [[nodiscard]] std::vector<std::string> rows() const;

    /// Removes entry i, moving the later ones down and zeroing entry 99.
    void removeAt(int i);

    friend bool operator==(const MacroLibrary&, const MacroLibrary&) = default;

private:
    std::array<LibraryEntry, kLibraryEntryCount> entries_{};
};

}  // namespace kqm::macros
