#pragma once
// The PC macro library with its file "KQM2710-Macro.bin": loading or creating it at start, and the
// library commands (new, rename, delete, import and export of one macro or of all). Every change is
// written to the file at once; a command whose write fails leaves both the file and the library in
// memory as they were, and says why.

#include <filesystem>
#include <string>
#include <string_view>

#include "base/Result.h"
#include "macros/MacroLibrary.h"

namespace kqm::macros {

inline constexpr std::string_view kLibraryFileName = "KQM2710-Macro.bin";

/// The library file inside a data folder: the layout's "Path" when it names one, else the per-user data
/// folder (the caller decides which).
[[nodiscard]] std::filesystem::path libraryFilePath(const std::filesystem::path& folder);

/// The file an export goes to: the chosen name with ".bin" appended unless it already ends in ".bin".
[[nodiscard]] std::filesystem::path exportFilePath(const std::filesystem::path& chosen);

enum class LibraryError {
    None,
    LibraryFull,    ///< 100 macros (new), or 99 and more (import one)
    NoSelection,    ///< the index names no macro of the library
    EmptyName,      ///< the name is empty (an imported record without a name counts as damaged)
    NameTooLong,    ///< more than 16 characters
    InvalidName,    ///< the text is not valid UTF-8
    DuplicateName,  ///< "This macro already exists"
    ReadFailed,     ///< a file could not be read
    EmptyFile,      ///< an import file holds no bytes
    WriteFailed,    ///< a file could not be written; nothing changed
    NotLoaded,      ///< the library file exists but could not be read at start: it is never overwritten
};

struct LibraryChange {
    int selected = -1;  ///< the row to select afterwards, -1 for none
    /// Where the damaged library file was kept before this change wrote a new one (empty when not).
    std::string keptAside;
};
/// What a change of the library did; `detail` is the system's reason for a file error.
using LibraryResult = Result<LibraryError, LibraryChange>;

enum class LoadOutcome {
    Loaded,        ///< the file was read
    Created,       ///< no file: the default library was written
    CreateFailed,  ///< no file, and writing the default library failed (it is used in memory)
    ReadFailed,    ///< the file exists but cannot be read: the default library is used and the file is kept
    Defaults,      ///< no file, and none made: the default library is used; the first change writes the file
    Damaged,       ///< the file holds no library: the default library is used; the first change keeps the
                   ///< file aside (KQM2710-Macro.bin.broken-<time>) before it writes a new one
};

/// What load() does when there is no library file yet.
enum class MissingLibrary : std::uint8_t {
    Create,       ///< write the default library to the file at once (the editor's start)
    UseDefaults,  ///< keep the defaults in memory only: a command that fails leaves no file behind
};

class PcMacroLibrary {
public:
    explicit PcMacroLibrary(const std::filesystem::path& folder);

    /// Reads the library file (a short file leaves the later entries zero, gaps are closed); without one,
    /// the default library, written to the file at once or only at the first change.
    struct [[nodiscard]] LoadResult {
        LoadOutcome outcome = LoadOutcome::Loaded;
        std::string detail;
        bool gapsClosed = false;
    };
    LoadResult load(MissingLibrary missing = MissingLibrary::Create);

    [[nodiscard]] const MacroLibrary& library() const { return library_; }
    [[nodiscard]] const std::filesystem::path& filePath() const { return path_; }
    [[nodiscard]] int count() const { return library_.count(); }
    [[nodiscard]] bool canAddMacro() const { return count() < static_cast<int>(kLibraryEntryCount); }

    /// Where the damaged file went when a change kept it aside (empty while it is in place or never was).
    [[nodiscard]] const std::filesystem::path& keptAside() const { return keptAside_; }

    /// Writes all 100 entries.
    LibraryResult save();

    LibraryResult newMacro(std::string_view name);
    LibraryResult rename(int index, std::string_view name);
    LibraryResult remove(int index);
    /// Stores an edited or recorded macro into entry `index`.
    LibraryResult setContent(int index, const MacroContent& content);
    LibraryResult importOne(const std::filesystem::path& file);
    LibraryResult importAll(const std::filesystem::path& file);
    [[nodiscard]] LibraryResult exportOne(int index, const std::filesystem::path& chosen) const;
    [[nodiscard]] LibraryResult exportAll(const std::filesystem::path& chosen) const;

private:
    LibraryResult commit(const MacroLibrary& changed, int selected);
    [[nodiscard]] LibraryResult checkNewName(std::string_view text, MacroName& out) const;
    [[nodiscard]] bool validIndex(int index) const { return index >= 0 && index < count(); }

    std::filesystem::path path_;
    MacroLibrary library_;
    bool writable_ = true;
    bool damaged_ = false;  ///< the file at path_ is damaged and still there: it is kept aside before a write
    std::filesystem::path keptAside_;
};

}  // namespace kqm::macros
