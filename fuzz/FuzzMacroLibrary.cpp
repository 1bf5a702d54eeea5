// The PC macro library file and the files imported into it. Input: one flag byte (bit 0: the library file
// exists), two bytes (little endian) for the length of the library file's bytes, those bytes, and the
// rest as the file that is imported (one macro, then all). Every change goes through the file: a command
// that succeeds leaves the file equal to the library, one that fails leaves both as they were.
#include <algorithm>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "TempFolder.h"
#include "Utf8Check.h"
#include "macros/DefaultMacroLibrary.h"
#include "macros/PcMacroLibrary.h"

namespace {

using namespace kqm;
using macros::LibraryError;
using macros::MacroLibrary;
using macros::PcMacroLibrary;

void checkLibrary(const PcMacroLibrary& pc) {
    const MacroLibrary& library = pc.library();
    const int count = library.count();
    KQM_FUZZ_CHECK(count >= 0 && count <= static_cast<int>(macros::kLibraryEntryCount));
    // No gaps: the entries after the last named one are empty through and through.
    for (int i = count; i < static_cast<int>(macros::kLibraryEntryCount); ++i) {
        KQM_FUZZ_CHECK(library.entry(i) == macros::LibraryEntry{});
    }
    const auto rows = library.rows();
    KQM_FUZZ_CHECK(rows.size() == static_cast<std::size_t>(count));
    for (const auto& row : rows) KQM_FUZZ_CHECK(fuzz::wellFormedUtf8(row));
}

/// The file holds the library.
void checkFileIsLibrary(const PcMacroLibrary& pc) {
    KQM_FUZZ_CHECK(fuzz::fileBytes(pc.filePath()) == pc.library().toBytes());
}

/// A failed command changed neither the library nor its file.
void checkUnchanged(const PcMacroLibrary& pc, const MacroLibrary& before, const std::vector<std::uint8_t>& file) {
    KQM_FUZZ_CHECK(pc.library() == before && fuzz::fileBytes(pc.filePath()) == file);
}

/// Whether the import went through (and so wrote the file).
bool checkImportOne(PcMacroLibrary& pc, const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    const MacroLibrary before = pc.library();
    const auto fileBefore = fuzz::fileBytes(pc.filePath());
    const int n = before.count();
    macros::LibraryEntry imported{};
    for (std::size_t i = 0; i < std::min(bytes.size(), macros::kLibraryEntrySize); ++i) {
        if (i < macros::kMacroNameSize) {
            imported.name[i] = bytes[i];
        } else {
            imported.content[i - macros::kMacroNameSize] = bytes[i];
        }
    }
    bool duplicate = false;
    for (int i = 0; i < n; ++i) duplicate = duplicate || before.entry(i).name == imported.name;

    const auto result = pc.importOne(file);
    LibraryError expected = LibraryError::None;
    if (n >= static_cast<int>(macros::kLibraryEntryCount) - 1) {
        expected = LibraryError::LibraryFull;
    } else if (bytes.empty()) {
        expected = LibraryError::EmptyFile;
    } else if (macros::nameIsEmpty(imported.name)) {
        expected = LibraryError::EmptyName;
    } else if (duplicate) {
        expected = LibraryError::DuplicateName;
    } else if (!macros::nameIsWellFormed(imported.name)) {
        expected = LibraryError::InvalidName;  // the file would read as damaged afterwards
    }
    KQM_FUZZ_CHECK(result.error == expected);
    if (!result.ok()) {
        checkUnchanged(pc, before, fileBefore);
        return false;
    }
    MacroLibrary after = before;
    after.entry(n) = imported;
    KQM_FUZZ_CHECK(pc.library() == after && pc.count() == n + 1 && result.selected == n);
    checkFileIsLibrary(pc);
    return true;
}

bool checkImportAll(PcMacroLibrary& pc, const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    const MacroLibrary before = pc.library();
    const auto fileBefore = fuzz::fileBytes(pc.filePath());
    const auto result = pc.importAll(file);
    if (bytes.empty()) {
        KQM_FUZZ_CHECK(result.error == LibraryError::EmptyFile);
        checkUnchanged(pc, before, fileBefore);
        return false;
    }
    MacroLibrary after = before;
    after.overlay(bytes);
    (void)after.closeGaps();  // whether anything moved does not matter here
    bool readable = true;
    for (std::size_t i = 0; i < macros::kLibraryEntryCount; ++i) {
        const auto& name = after.entry(static_cast<int>(i)).name;
        readable = readable && (macros::nameIsEmpty(name) || macros::nameIsWellFormed(name));
    }
    if (!readable) {  // the file would read as damaged afterwards
        KQM_FUZZ_CHECK(result.error == LibraryError::InvalidName);
        checkUnchanged(pc, before, fileBefore);
        return false;
    }
    KQM_FUZZ_CHECK(result.ok());
    KQM_FUZZ_CHECK(pc.library() == after);
    checkFileIsLibrary(pc);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& folder = fuzz::TempFolder::instance();
    folder.clear();
    const std::span<const std::uint8_t> input(data, size);
    const bool libraryExists = size > 0 && (data[0] & 0x01) != 0;
    const std::size_t declared = size >= 3 ? static_cast<std::size_t>(data[1] | (data[2] << 8)) : 0;
    const auto afterHeader = input.subspan(std::min<std::size_t>(size, 3));
    const auto libraryBytes = afterHeader.first(std::min(declared, afterHeader.size()));
    const auto importBytes = afterHeader.subspan(libraryBytes.size());

    if (libraryExists) (void)folder.write(std::string(macros::kLibraryFileName), libraryBytes);
    PcMacroLibrary pc(folder.path());
    const auto load = pc.load();
    if (libraryExists && load.outcome == macros::LoadOutcome::Damaged) {
        // A file that holds no library: the defaults are used and the file stays as it was for the person
        // to see (the first change keeps it aside).
        KQM_FUZZ_CHECK(!load.detail.empty() && pc.library() == macros::defaultMacroLibrary());
        KQM_FUZZ_CHECK(fuzz::fileBytes(pc.filePath()) ==
                       std::vector<std::uint8_t>(libraryBytes.begin(), libraryBytes.end()));
        return 0;
    }
    if (libraryExists) {
        KQM_FUZZ_CHECK(load.outcome == macros::LoadOutcome::Loaded);
        MacroLibrary expected;
        expected.overlay(libraryBytes);
        const MacroLibrary overlaid = expected;
        (void)expected.closeGaps();
        KQM_FUZZ_CHECK(pc.library() == expected && load.gapsClosed == (expected != overlaid));
        // Loading never rewrites the file.
        KQM_FUZZ_CHECK(fuzz::fileBytes(pc.filePath()) ==
                       std::vector<std::uint8_t>(libraryBytes.begin(), libraryBytes.end()));
    } else {
        KQM_FUZZ_CHECK(load.outcome == macros::LoadOutcome::Created && pc.library() == macros::defaultMacroLibrary());
        checkFileIsLibrary(pc);
    }
    checkLibrary(pc);

    const auto importFile = folder.write("import.bin", importBytes);
    bool written = !libraryExists;  // the default library was written at load
    written = checkImportOne(pc, importFile, importBytes) || written;
    checkLibrary(pc);
    written = checkImportAll(pc, importFile, importBytes) || written;
    checkLibrary(pc);

    // The file loads back as the same library; once the library has written it, without gaps to close.
    PcMacroLibrary again(folder.path());
    const auto reload = again.load();
    KQM_FUZZ_CHECK(reload.outcome == macros::LoadOutcome::Loaded && again.library() == pc.library());
    if (written) KQM_FUZZ_CHECK(!reload.gapsClosed);

    // An exported macro imported again is a duplicate of itself.
    if (pc.count() > 0 && pc.count() < static_cast<int>(macros::kLibraryEntryCount) - 1) {
        KQM_FUZZ_CHECK(pc.exportOne(0, folder.path() / "exported").ok());
        const auto exported = folder.path() / "exported.bin";
        KQM_FUZZ_CHECK(fuzz::fileBytes(exported).size() == macros::kLibraryEntrySize);
        KQM_FUZZ_CHECK(pc.importOne(exported).error == LibraryError::DuplicateName);
    }
    return 0;
}
