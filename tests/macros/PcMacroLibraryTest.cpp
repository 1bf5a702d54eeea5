/*
 * Tests PcMacroLibrary, which keeps a macro library as one file in a given folder. The tests cover
 * creating or loading that file, adding, renaming and removing entries, importing and exporting
 * them, and handling short, gapped, damaged or unwritable files. Each LibraryFiles test gets its
 * own empty temporary folder; loadedWith writes a known library there first and loads it.
 * FailingWrites makes writes fail through the file-size limit. With it in place, the tests check
 * that a failed write leaves the file on disk and the in-memory library as they were. Seeded
 * random rounds feed garbled files to load.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "macros/DefaultMacroLibrary.h"
#include "macros/MacroCodec.h"
#include "macros/PcMacroLibrary.h"

namespace kqm::macros {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes, so the tests can compare files byte for byte with toBytes().
std::vector<std::uint8_t> fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// trunc matters because tests rewrite the same path with shorter content; old trailing bytes would
// otherwise remain.
void writeBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Makes every file write of this process fail (the file-size limit holds for root too) while it lives.
class FailingWrites {
public:
    // SIGXFSZ is ignored, so a write past the limit fails with an error instead of ending the test
    // process. Only the soft limit drops, to 16 bytes, so any real library write fails and the
    // destructor can still raise it back.
    FailingWrites() {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit tiny = previous_;
        tiny.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &tiny);
    }
    // Restores the limit and then the signal handler; this undoes the constructor's steps in
    // reverse order.
    ~FailingWrites() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

class LibraryFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep concurrent runs and tests apart. remove_all clears
        // what an interrupted earlier run may have left behind.
        folder = fs::temp_directory_path() / ("kqm-macros-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // A library with `n` macros named "m0" .. and contents that tell them apart.
    PcMacroLibrary loadedWith(int n) {
        // Entry i is named "m<i>" and gets i in content[2], so later checks can tell which entry
        // landed where after deletes and imports.
        MacroLibrary library;
        for (int i = 0; i < n; ++i) {
            library.entry(i).name = *nameFromUtf8("m" + std::to_string(i)).name;
            library.entry(i).content[0] = 0x01;
            library.entry(i).content[2] = static_cast<std::uint8_t>(i);
        }
        writeBytes(libraryFilePath(folder), library.toBytes());
        PcMacroLibrary pc(folder);
        // An EXPECT inside the helper records a failure but still returns the object, so the
        // calling test goes on.
        EXPECT_EQ(pc.load().outcome, LoadOutcome::Loaded);
        return pc;
    }

    fs::path folder;
};

// Without a file, load creates one holding the built-in library: full size, 26 entries, each with
// a valid record checksum. A second instance then reads it back as Loaded, with an equal library.
TEST_F(LibraryFiles, TheFirstStartCreatesTheDefaultLibraryFile) {
    PcMacroLibrary pc(folder);
    EXPECT_EQ(pc.load().outcome, LoadOutcome::Created);
    const auto bytes = fileBytes(folder / "KQM2710-Macro.bin");
    ASSERT_EQ(bytes.size(), kLibraryFileSize);
    EXPECT_EQ(bytes, defaultMacroLibrary().toBytes());
    EXPECT_EQ(pc.count(), 26);
    EXPECT_EQ(pc.library().rows()[25], "LOL_酒桶E闪");
    for (int i = 0; i < 26; ++i) EXPECT_TRUE(recordChecksumValid(pc.library().entry(i).content)) << i;

    PcMacroLibrary again(folder);
    EXPECT_EQ(again.load().outcome, LoadOutcome::Loaded);
    EXPECT_EQ(again.library(), pc.library());
}

TEST_F(LibraryFiles, ShortLongAndGappedFilesLoadIntoAGaplessLibrary) {
    auto bytes = defaultMacroLibrary().toBytes();
    // The fourth entry is only partly present, yet it still counts. This gives 4 entries, and the
    // bytes missing from it read as zero.
    bytes.resize(3 * kLibraryEntrySize + 40);  // three macros and a piece of a fourth
    writeBytes(libraryFilePath(folder), bytes);
    PcMacroLibrary shortFile(folder);
    EXPECT_EQ(shortFile.load().outcome, LoadOutcome::Loaded);
    EXPECT_EQ(shortFile.count(), 4);
    EXPECT_EQ(shortFile.library().entry(3).content[8 - 0], 0);  // beyond the file: zero
    EXPECT_EQ(shortFile.library().entry(4), LibraryEntry{});

    auto gapped = defaultMacroLibrary().toBytes();
    // Entry 1 is zeroed and junk is added past the file size. Loading closes the gap, giving 25
    // entries with the former entry 2 at row 1, and the junk adds nothing.
    std::fill_n(gapped.begin() + 1 * kLibraryEntrySize, kLibraryEntrySize, 0);  // entry 1 removed
    gapped.resize(kLibraryFileSize + 500, 0x33);                                // and junk past the end
    writeBytes(libraryFilePath(folder), gapped);
    PcMacroLibrary gappedFile(folder);
    const auto loaded = gappedFile.load();
    EXPECT_TRUE(loaded.gapsClosed);
    EXPECT_EQ(gappedFile.count(), 25);
    EXPECT_EQ(gappedFile.library().rows()[1], "CF_切枪开镜");
}

TEST_F(LibraryFiles, AnUnreadableLibraryIsNeverOverwritten) {
    // A directory at the file's path cannot be read. The library still lists the 26 built-in
    // entries, but changes are refused with NotLoaded, and the directory is left in place.
    fs::create_directories(libraryFilePath(folder));  // a folder where the file should be
    PcMacroLibrary pc(folder);
    EXPECT_EQ(pc.load().outcome, LoadOutcome::ReadFailed);
    EXPECT_EQ(pc.count(), 26);
    EXPECT_EQ(pc.newMacro("x").error, LibraryError::NotLoaded);
    EXPECT_TRUE(fs::is_directory(libraryFilePath(folder)));
}

TEST_F(LibraryFiles, NewAndRenameRefuseDuplicatesAndBadNames) {
    // newMacro appends at the current count (row 3 of 3) and writes the file at once, so disk and
    // memory match right after.
    auto pc = loadedWith(3);
    const auto added = pc.newMacro("新宏");
    ASSERT_TRUE(added.ok());
    EXPECT_EQ(added.selected, 3);
    EXPECT_EQ(pc.library().rows().back(), "新宏");
    EXPECT_EQ(fileBytes(libraryFilePath(folder)), pc.library().toBytes());

    const auto onDisk = fileBytes(libraryFilePath(folder));
    EXPECT_EQ(pc.newMacro("m1").error, LibraryError::DuplicateName);
    // The name check includes the entry being renamed. "seventeen letters" is 17 characters, one
    // more than the name holds. Index 4 equals the count of 4, so it is outside the list. None of
    // these refusals touches the file.
    EXPECT_EQ(pc.rename(1, "m1").error, LibraryError::DuplicateName);  // its own name counts
    EXPECT_EQ(pc.rename(1, "").error, LibraryError::EmptyName);
    EXPECT_EQ(pc.rename(1, "seventeen letters").error, LibraryError::NameTooLong);
    EXPECT_EQ(pc.rename(4, "x").error, LibraryError::NoSelection);
    EXPECT_EQ(fileBytes(libraryFilePath(folder)), onDisk);

    ASSERT_TRUE(pc.rename(1, "renamed").ok());
    EXPECT_EQ(pc.library().rows()[1], "renamed");
    EXPECT_EQ(pc.library().entry(1).content[2], 1);  // the macro keeps its content
}

TEST_F(LibraryFiles, DeleteMovesTheLaterEntriesDown) {
    auto pc = loadedWith(10);
    // Removing row 3 of 10 moves rows 4 to 9 down by one (each now holds i+1), clears the last
    // slot and selects the row above. Removing row 0 selects the new row 0. Row 9 no longer exists
    // once 8 remain. Removing the only entry selects -1.
    const auto removed = pc.remove(3);
    ASSERT_TRUE(removed.ok());
    EXPECT_EQ(removed.selected, 2);
    EXPECT_EQ(pc.count(), 9);
    for (int i = 3; i < 9; ++i) EXPECT_EQ(pc.library().entry(i).content[2], i + 1);
    EXPECT_EQ(pc.library().entry(9), LibraryEntry{});
    EXPECT_EQ(pc.library().entry(99), LibraryEntry{});
    EXPECT_EQ(pc.remove(0).selected, 0);
    EXPECT_EQ(pc.remove(9).error, LibraryError::NoSelection);

    auto single = loadedWith(1);
    EXPECT_EQ(single.remove(0).selected, -1);
}

TEST_F(LibraryFiles, AFullLibraryRefusesNewAndImportOne) {
    // With 100 entries nothing more can be added. With 99 entries, importOne of an exported "m0"
    // (a name already present) is reported as LibraryFull, not DuplicateName.
    auto pc = loadedWith(100);
    EXPECT_FALSE(pc.canAddMacro());
    EXPECT_EQ(pc.newMacro("x").error, LibraryError::LibraryFull);
    auto ninetyNine = loadedWith(99);
    ASSERT_TRUE(ninetyNine.exportOne(0, folder / "one").ok());
    EXPECT_EQ(ninetyNine.importOne(folder / "one.bin").error, LibraryError::LibraryFull);
}

TEST_F(LibraryFiles, ExportOneAndImportItElsewhereGivesTheSameEntry) {
    auto source = loadedWith(5);
    // exportOne adds ".bin" to a path without one and writes exactly one entry's bytes; a path
    // that already ends in ".bin" keeps its single extension.
    ASSERT_TRUE(source.exportOne(2, folder / "m1").ok());
    ASSERT_EQ(fileBytes(folder / "m1.bin").size(), kLibraryEntrySize);
    ASSERT_TRUE(source.exportOne(2, folder / "m2.bin").ok());
    EXPECT_TRUE(fs::exists(folder / "m2.bin"));  // no second ".bin"

    // Importing a name the library already has changes nothing on disk.
    const auto before = fileBytes(libraryFilePath(folder));
    EXPECT_EQ(source.importOne(folder / "m1.bin").error, LibraryError::DuplicateName);
    EXPECT_EQ(fileBytes(libraryFilePath(folder)), before);

    // After row 2 ("m2") is removed, importing its exported file appends it as row 4 with its name
    // and content intact.
    ASSERT_TRUE(source.remove(2).ok());
    const auto imported = source.importOne(folder / "m1.bin");
    ASSERT_TRUE(imported.ok());
    EXPECT_EQ(imported.selected, 4);
    EXPECT_EQ(nameToUtf8(source.library().entry(4).name), "m2");
    EXPECT_EQ(source.library().entry(4).content[2], 2);
}

TEST_F(LibraryFiles, ImportOneRefusesEmptyAndNamelessFiles) {
    auto pc = loadedWith(2);
    // A 0-byte file is EmptyFile; 256 zero bytes give an empty name; a missing file is ReadFailed.
    writeBytes(folder / "empty.bin", {});
    EXPECT_EQ(pc.importOne(folder / "empty.bin").error, LibraryError::EmptyFile);
    writeBytes(folder / "noname.bin", std::vector<std::uint8_t>(256, 0));
    EXPECT_EQ(pc.importOne(folder / "noname.bin").error, LibraryError::EmptyName);
    EXPECT_EQ(pc.importOne(folder / "missing.bin").error, LibraryError::ReadFailed);

    // A record shorter than an entry is taken with zeros for the rest: the name "AB" with all-zero
    // content, appended as row 2.
    writeBytes(folder / "short.bin", {0x00, 0x41, 0x00, 0x42});  // just a name "AB"
    ASSERT_TRUE(pc.importOne(folder / "short.bin").ok());
    EXPECT_EQ(pc.library().rows()[2], "AB");
    EXPECT_EQ(pc.library().entry(2).content, MacroContent{});
    EXPECT_EQ(pc.count(), 3);
}

TEST_F(LibraryFiles, ImportsOfNamesThatAreNoTextChangeNothing) {
    // A record or a library whose name bytes are no text would make the file read as damaged at the next
    // start, and the next change would stand the whole library aside.
    auto pc = loadedWith(3);
    const auto before = fileBytes(libraryFilePath(folder));
    const std::vector<std::vector<std::uint8_t>> records{
        {0x00, 0x33, 0xDD},        // a name cut in the middle of a character
        {0xD8, 0x00, 0x00, 0x41},  // a lone surrogate
    };
    // Each bad record is tried two ways: alone through importOne, and copied over entry 1 of a
    // full library through importAll. Both are refused, and afterwards the file, the count and a
    // fresh load are unchanged.
    for (const auto& record : records) {
        writeBytes(folder / "bad.bin", record);
        EXPECT_EQ(pc.importOne(folder / "bad.bin").error, LibraryError::InvalidName);
        auto library = defaultMacroLibrary().toBytes();
        std::copy(record.begin(), record.end(), library.begin() + static_cast<std::ptrdiff_t>(kLibraryEntrySize));
        writeBytes(folder / "bad-all.bin", library);
        EXPECT_EQ(pc.importAll(folder / "bad-all.bin").error, LibraryError::InvalidName);
    }
    EXPECT_EQ(fileBytes(libraryFilePath(folder)), before);
    EXPECT_EQ(pc.count(), 3);
    PcMacroLibrary again(folder);
    EXPECT_EQ(again.load().outcome, LoadOutcome::Loaded);
}

TEST_F(LibraryFiles, ImportAllReplacesEntriesAsFarAsTheFileGoes) {
    auto pc = loadedWith(6);
    auto other = defaultMacroLibrary().toBytes();
    // A file two entries long replaces only rows 0 and 1; rows 2 to 5 ("m2".."m5") and the count
    // of 6 stay.
    other.resize(2 * kLibraryEntrySize);
    writeBytes(folder / "all.bin", other);
    ASSERT_TRUE(pc.importAll(folder / "all.bin").ok());
    const auto rows = pc.library().rows();
    ASSERT_EQ(rows.size(), 6U);
    EXPECT_EQ(rows[0], "CF_5连发");
    EXPECT_EQ(rows[1], "CF_21切枪");
    EXPECT_EQ(rows[2], "m2");
    EXPECT_EQ(fileBytes(libraryFilePath(folder)), pc.library().toBytes());
    ASSERT_TRUE(pc.exportAll(folder / "everything").ok());
    EXPECT_EQ(fileBytes(folder / "everything.bin"), pc.library().toBytes());
}

TEST_F(LibraryFiles, AFailedWriteKeepsTheOldFileAndTheLibrary) {
    auto pc = loadedWith(4);
    const auto before = fileBytes(libraryFilePath(folder));
    const auto library = pc.library();
    {
        FailingWrites failing;
        const auto result = pc.newMacro("new");
        EXPECT_EQ(result.error, LibraryError::WriteFailed);
        EXPECT_FALSE(result.detail.empty());
        EXPECT_EQ(pc.remove(0).error, LibraryError::WriteFailed);
        EXPECT_EQ(pc.exportAll(folder / "out").error, LibraryError::WriteFailed);
    }
    // After the limit is lifted, the old file and the library are unchanged and no partial export
    // exists. The next newMacro succeeds, so a failed write leaves nothing that blocks later
    // changes.
    EXPECT_EQ(fileBytes(libraryFilePath(folder)), before);
    EXPECT_EQ(pc.library(), library);
    EXPECT_FALSE(fs::exists(folder / "out.bin"));
    EXPECT_TRUE(pc.newMacro("new").ok());
}

TEST_F(LibraryFiles, GarbledLibraryFilesLoadAndDecodeSafely) {
    std::mt19937 random(25600);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<std::size_t> length(0, kLibraryFileSize + 300);
    for (int round = 0; round < 40; ++round) {
        std::vector<std::uint8_t> bytes(length(random));
        // About half the bytes are forced to zero, so names end early and parts of the file look
        // like real entries instead of pure noise.
        for (auto& b : bytes) b = static_cast<std::uint8_t>(byte(random) < 128 ? 0 : byte(random));
        writeBytes(libraryFilePath(folder), bytes);
        PcMacroLibrary pc(folder);
        // A file that holds no library is taken for damaged: the built-in library stands in for it.
        const auto outcome = pc.load().outcome;
        // A garbled file must load either as a library or as damaged, never otherwise. A damaged
        // load must show the built-in library.
        ASSERT_TRUE(outcome == LoadOutcome::Loaded || outcome == LoadOutcome::Damaged);
        if (outcome == LoadOutcome::Damaged) {
            ASSERT_EQ(pc.library(), defaultMacroLibrary());
        }
        const auto rows = pc.library().rows();
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(pc.count()));
        // Every record that has events must decode to at least one line, and every row from the
        // count up to 99 must be an empty entry.
        for (int i = 0; i < pc.count(); ++i) {
            const auto& content = pc.library().entry(i).content;
            if (recordHasEvents(content)) {
                ASSERT_FALSE(decodeMacroContent(content).lines.empty());
            }
        }
        for (int i = pc.count(); i < 100; ++i) ASSERT_EQ(pc.library().entry(i), LibraryEntry{});
    }
}

// A library file of other bytes is never written over: the first change moves it aside, in the same
// folder, and writes the changed library as a new file.
TEST_F(LibraryFiles, DamagedLibraryIsKeptAsideBeforeTheFirstWrite) {
    // A full-size file of random bytes reads as damaged. Loading reports why, shows the built-in
    // library and leaves the file untouched.
    std::vector<std::uint8_t> garbage(kLibraryFileSize);
    std::mt19937 random(7);
    for (auto& b : garbage) b = static_cast<std::uint8_t>(random());
    writeBytes(libraryFilePath(folder), garbage);
    PcMacroLibrary pc(folder);
    const auto loaded = pc.load();
    ASSERT_EQ(loaded.outcome, LoadOutcome::Damaged);
    EXPECT_FALSE(loaded.detail.empty());
    EXPECT_EQ(pc.library(), defaultMacroLibrary());
    EXPECT_EQ(fileBytes(libraryFilePath(folder)), garbage);  // loading changes nothing

    // The first change renames the damaged file to "<library file name>.broken-…" in the same
    // folder. The change returns that path, and keptAside() keeps it. The new library file then
    // loads with "m1" as its last row.
    const auto added = pc.newMacro("m1");
    ASSERT_TRUE(added.ok());
    const fs::path aside = added.keptAside;
    EXPECT_EQ(aside.parent_path(), folder);
    EXPECT_TRUE(aside.filename().string().starts_with(std::string(kLibraryFileName) + ".broken-"));
    EXPECT_EQ(fileBytes(aside), garbage);
    EXPECT_EQ(pc.keptAside(), aside);
    PcMacroLibrary again(folder);
    ASSERT_EQ(again.load().outcome, LoadOutcome::Loaded);
    EXPECT_EQ(again.library().rows().back(), "m1");

    // Only once: the next change writes the library's own file.
    const auto renamed = pc.rename(0, "first");
    ASSERT_TRUE(renamed.ok());
    EXPECT_TRUE(renamed.keptAside.empty());
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
}

TEST_F(LibraryFiles, AsideNamesNeverReplaceAnEarlierCopy) {
    std::vector<fs::path> kept;
    // Three damaged files are set aside one after another. Each kept copy still ends in its own n,
    // so no aside name was reused over an earlier copy.
    for (int n = 0; n < 3; ++n) {
        writeBytes(libraryFilePath(folder), {0x00, 0x01, static_cast<std::uint8_t>(n)});  // "\x01" is no name
        PcMacroLibrary pc(folder);
        ASSERT_EQ(pc.load().outcome, LoadOutcome::Damaged);
        const auto added = pc.newMacro("m");
        ASSERT_TRUE(added.ok());
        kept.emplace_back(added.keptAside);
    }
    for (int n = 0; n < 3; ++n) EXPECT_EQ(fileBytes(kept[static_cast<std::size_t>(n)]).back(), n);
}

TEST(LibraryPaths, TheFileSitsInTheGivenFolder) {
    // The fixed file name is joined to the folder with or without a trailing slash. exportFilePath
    // adds ".bin" only when the path lacks it; an existing ".BIN" is kept as written.
    EXPECT_EQ(libraryFilePath("/data/macros/"), fs::path("/data/macros/KQM2710-Macro.bin"));
    EXPECT_EQ(libraryFilePath("/data/macros"), fs::path("/data/macros/KQM2710-Macro.bin"));
    EXPECT_EQ(exportFilePath("/x/m1"), fs::path("/x/m1.bin"));
    EXPECT_EQ(exportFilePath("/x/m1.BIN"), fs::path("/x/m1.BIN"));
}

}  // namespace
}  // namespace kqm::macros
