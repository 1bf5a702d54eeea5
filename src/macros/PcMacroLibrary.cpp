/*
 * Keeps the PC macro library in memory in step with its file. load() chooses among the file's
 * contents, the defaults (written at once or held in memory), and the defaults over a damaged or
 * unreadable file, and sets writable_ and damaged_ to match. Every editing command builds a
 * changed copy of library_ and passes it to commit(). commit() refuses when the file could not be
 * read or a name is unreadable, keeps a damaged file aside on the first write, writes atomically
 * and only then adopts the copy. Exports write bytes from library_ and leave it unchanged.
 */
#include "macros/PcMacroLibrary.h"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <vector>

#include "config/KeptAside.h"
#include "files/FileIo.h"
#include "macros/DefaultMacroLibrary.h"

namespace kqm::macros {

namespace {

LibraryResult failure(LibraryError error, std::string detail = {}) {
    return LibraryResult::failure(error, std::move(detail));
}

// InvalidUtf8 and any value not listed here become InvalidName.
LibraryError nameError(NameError error) {
    switch (error) {
        case NameError::Empty: return LibraryError::EmptyName;
        case NameError::TooLong: return LibraryError::NameTooLong;
        case NameError::InvalidUtf8: break;
    }
    return LibraryError::InvalidName;
}

/// Why the bytes of a library file hold no library: an entry in use whose name is not a name.
std::string damageOf(const MacroLibrary& read) {
    // Only entries in use are checked; the first bad one is reported, counted from 1.
    for (int i = 0; i < static_cast<int>(kLibraryEntryCount); ++i) {
        const auto& name = read.entry(i).name;
        if (!nameIsEmpty(name) && !nameIsWellFormed(name)) {
            return "entry " + std::to_string(i + 1) + " has no readable name";
        }
    }
    return {};
}

bool endsWithBin(const std::string& name) {
    if (name.size() < 4) return false;
    std::string tail = name.substr(name.size() - 4);
    // The extension is compared case-insensitively, so "macro.BIN" is kept as it is while "macro"
    // becomes "macro.bin".
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return tail == ".bin";
}

}  // namespace

std::filesystem::path libraryFilePath(const std::filesystem::path& folder) { return folder / kLibraryFileName; }

std::filesystem::path exportFilePath(const std::filesystem::path& chosen) {
    // Only the file name is tested, so a folder whose name ends in ".bin" does not count.
    if (endsWithBin(chosen.filename().string())) return chosen;
    std::filesystem::path out = chosen;
    out += ".bin";
    return out;
}

PcMacroLibrary::PcMacroLibrary(const std::filesystem::path& folder) : path_(libraryFilePath(folder)) {}

PcMacroLibrary::LoadResult PcMacroLibrary::load(MissingLibrary missing) {
    // Reset on every load, so only the latest load decides whether a write first keeps the file
    // aside.
    damaged_ = false;
    std::error_code ec;
    // symlink_status looks at the link itself: a dangling link is not "not found", so it goes to
    // the read path and is never replaced by the defaults.
    if (std::filesystem::symlink_status(path_, ec).type() == std::filesystem::file_type::not_found) {
        library_ = defaultMacroLibrary();
        writable_ = true;
        // Nothing is written yet; writable_ is true, so the first commit creates the file.
        if (missing == MissingLibrary::UseDefaults) return {LoadOutcome::Defaults, {}, false};
        const auto bytes = library_.toBytes();
        if (auto written = files::writeFileAtomically(path_, bytes); !written) {
            return {LoadOutcome::CreateFailed, written.detail, false};
        }
        return {LoadOutcome::Created, {}, false};
    }
    std::vector<std::uint8_t> bytes;
    if (auto read = files::readFilePrefix(path_, kLibraryFileSize, bytes); !read) {
        library_ = defaultMacroLibrary();
        // With writable_ false, every commit fails with NotLoaded, so the unreadable file is never
        // written over.
        writable_ = false;
        return {LoadOutcome::ReadFailed, read.detail, false};
    }
    MacroLibrary read;
    read.overlay(bytes);
    // A damaged file stays writable because commit moves it aside before writing.
    writable_ = true;
    if (auto damage = damageOf(read); !damage.empty()) {
        library_ = defaultMacroLibrary();
        damaged_ = true;
        return {LoadOutcome::Damaged, std::move(damage), false};
    }
    library_ = read;
    // closeGaps may move entries; the caller learns whether it did.
    const bool closed = library_.closeGaps();
    return {LoadOutcome::Loaded, {}, closed};
}

LibraryResult PcMacroLibrary::commit(const MacroLibrary& changed, int selected) {
    if (!writable_) return failure(LibraryError::NotLoaded, path_.string());
    // A library the next start would take for damaged (an imported record whose name is no text) is never
    // written: it would stand the user's whole library aside.
    if (auto damage = damageOf(changed); !damage.empty()) return failure(LibraryError::InvalidName, damage);
    // The success value is built first so the kept-aside path can be recorded in it.
    LibraryResult result = LibraryResult::success({selected, {}});
    if (damaged_) {
        // The user's damaged file is never written over: it keeps its bytes under a name of its own.
        const auto aside = config::keepAside(path_);
        // If the file cannot be kept aside, nothing is written and damaged_ stays set.
        if (!aside.ok()) return failure(LibraryError::WriteFailed, aside.detail);
        // Cleared as soon as the file has moved, even if the write below fails, since path_ no
        // longer holds the damaged bytes.
        damaged_ = false;
        keptAside_ = aside.path;
        result.keptAside = aside.path.string();
    }
    const auto bytes = changed.toBytes();
    if (auto written = files::writeFileAtomically(path_, bytes); !written) {
        LibraryResult failed = failure(LibraryError::WriteFailed, written.detail);
        failed.keptAside = result.keptAside;  // the damaged file is aside all the same
        return failed;
    }
    // library_ changes only after the file write succeeded.
    library_ = changed;
    return result;
}

LibraryResult PcMacroLibrary::save() { return commit(library_, -1); }

LibraryResult PcMacroLibrary::checkNewName(std::string_view text, MacroName& out) const {
    const auto converted = nameFromUtf8(text);
    if (!converted.name) return failure(nameError(converted.error));
    const auto rows = library_.rows();
    if (std::find(rows.begin(), rows.end(), nameToUtf8(*converted.name)) != rows.end()) {
        return failure(LibraryError::DuplicateName);
    }
    out = *converted.name;
    return {};
}

LibraryResult PcMacroLibrary::newMacro(std::string_view name) {
    if (!canAddMacro()) return failure(LibraryError::LibraryFull);
    MacroName stored{};
    if (auto checked = checkNewName(name, stored); !checked.ok()) return checked;
    MacroLibrary changed = library_;
    // The new entry goes into slot count(), right after the last entry in use.
    const int n = count();
    changed.entry(n).name = stored;
    return commit(changed, n);
}

LibraryResult PcMacroLibrary::rename(int index, std::string_view name) {
    if (!validIndex(index)) return failure(LibraryError::NoSelection);
    MacroName stored{};
    if (auto checked = checkNewName(name, stored); !checked.ok()) return checked;
    MacroLibrary changed = library_;
    changed.entry(index).name = stored;
    return commit(changed, index);
}

LibraryResult PcMacroLibrary::remove(int index) {
    if (!validIndex(index)) return failure(LibraryError::NoSelection);
    MacroLibrary changed = library_;
    changed.removeAt(index);
    // Example: removing index 0 of three selects 0, removing index 4 selects 3, and removing the
    // only macro selects none.
    const int selected = changed.count() == 0 ? -1 : std::max(index - 1, 0);
    return commit(changed, selected);
}

LibraryResult PcMacroLibrary::setContent(int index, const MacroContent& content) {
    if (!validIndex(index)) return failure(LibraryError::NoSelection);
    MacroLibrary changed = library_;
    changed.entry(index).content = content;
    return commit(changed, index);
}

LibraryResult PcMacroLibrary::importOne(const std::filesystem::path& file) {
    // The last entry is never filled by importing one macro.
    if (count() >= static_cast<int>(kLibraryEntryCount) - 1) return failure(LibraryError::LibraryFull);
    std::vector<std::uint8_t> bytes;
    // At most one entry's size is read: the first 32 bytes are the name and the rest is content.
    if (auto read = files::readFilePrefix(file, kLibraryEntrySize, bytes); !read) {
        return failure(LibraryError::ReadFailed, read.detail);
    }
    if (bytes.empty()) return failure(LibraryError::EmptyFile, file.string());
    LibraryEntry imported{};
    // A file shorter than 32 bytes leaves the rest of the name zero.
    std::copy_n(bytes.begin(), std::min(bytes.size(), kMacroNameSize), imported.name.begin());
    if (bytes.size() > kMacroNameSize) {
        std::copy(bytes.begin() + kMacroNameSize, bytes.end(), imported.content.begin());
    }
    // A name that is present but not well formed passes here; commit's damage check refuses it.
    if (nameIsEmpty(imported.name)) return failure(LibraryError::EmptyName);
    const int n = count();
    for (int i = 0; i < n; ++i) {
        // Names are compared byte for byte here, not as UTF-8 text as checkNewName does.
        if (library_.entry(i).name == imported.name) return failure(LibraryError::DuplicateName);
    }
    MacroLibrary changed = library_;
    changed.entry(n) = imported;
    return commit(changed, n);
}

LibraryResult PcMacroLibrary::importAll(const std::filesystem::path& file) {
    std::vector<std::uint8_t> bytes;
    if (auto read = files::readFilePrefix(file, kLibraryFileSize, bytes); !read) {
        return failure(LibraryError::ReadFailed, read.detail);
    }
    if (bytes.empty()) return failure(LibraryError::EmptyFile, file.string());
    MacroLibrary changed = library_;
    // The file's bytes are laid over a copy of the current library and gaps are closed; commit
    // then refuses the result if any name in use is unreadable.
    changed.overlay(bytes);
    changed.closeGaps();
    return commit(changed, -1);
}

LibraryResult PcMacroLibrary::exportOne(int index, const std::filesystem::path& chosen) const {
    if (!validIndex(index)) return failure(LibraryError::NoSelection);
    const auto all = library_.toBytes();
    // Entry index starts at index times kLibraryEntrySize in the library's byte form.
    const auto first =
        all.begin() + static_cast<std::ptrdiff_t>(index) * static_cast<std::ptrdiff_t>(kLibraryEntrySize);
    const std::vector<std::uint8_t> record(first, first + static_cast<std::ptrdiff_t>(kLibraryEntrySize));
    if (auto written = files::writeFileAtomically(exportFilePath(chosen), record); !written) {
        return failure(LibraryError::WriteFailed, written.detail);
    }
    return LibraryResult::success({index, {}});
}

LibraryResult PcMacroLibrary::exportAll(const std::filesystem::path& chosen) const {
    const auto bytes = library_.toBytes();
    if (auto written = files::writeFileAtomically(exportFilePath(chosen), bytes); !written) {
        return failure(LibraryError::WriteFailed, written.detail);
    }
    return {};
}

}  // namespace kqm::macros
