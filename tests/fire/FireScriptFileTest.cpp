/*
 * Checks FireScriptFile, a list of up to ten fire scripts kept in "KQM2710 Fire Macro.bin" inside
 * a folder. Each slot is three bytes, 0x0C followed by a first and a last record number, so ten
 * slots make the 30-byte file. load must come first: it reports the file Loaded, Missing or
 * ReadFailed and packs gaps. add and remove then write the file, and a failed write or an unread
 * file leaves both the file and the list as they were. Each test runs in its own temporary folder,
 * created in SetUp and removed in TearDown.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "fire/FireScriptFile.h"

namespace kqm::fire {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as bytes; a file that cannot be opened gives an empty vector.
std::vector<std::uint8_t> fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ScriptFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep folders of parallel runs and of different tests apart,
        // and remove_all clears anything an earlier run left.
        folder = fs::temp_directory_path() / ("kqm-fire-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    void writeScripts(std::vector<std::uint8_t> bytes) {
        // trunc makes each write replace the whole file.
        std::ofstream out(folder / "KQM2710 Fire Macro.bin", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    [[nodiscard]] std::vector<std::uint8_t> onDisk() const { return fileBytes(folder / "KQM2710 Fire Macro.bin"); }

    fs::path folder;
};

TEST_F(ScriptFiles, SlotsListAndShowTheirRecords) {
    std::vector<std::uint8_t> bytes(30, 0);
    // Slot 1 is 0C 01 01 and slot 2 is 0C 06 07; the other eight slots are zero bytes and count as
    // empty.
    bytes[0] = 0x0C, bytes[1] = 0x01, bytes[2] = 0x01;
    bytes[3] = 0x0C, bytes[4] = 0x06, bytes[5] = 0x07;
    writeScripts(bytes);
    FireScriptFile scripts(folder);
    EXPECT_EQ(scripts.load().outcome, ScriptLoadOutcome::Loaded);
    EXPECT_TRUE(scripts.found());
    EXPECT_EQ(scripts.rows(), (std::vector<std::string>{"Fire Macro1", "Fire Macro2"}));
    // recordRange counts slots from 0 and gives the first and last record numbers, whereas
    // codeText counts from 1, which is why slot 2 appears as recordRange(1) and codeText(2).
    EXPECT_EQ(scripts.recordRange(1), (std::pair<int, int>{6, 7}));
    EXPECT_EQ(scripts.codeText(2), "0C0607");
    // An empty slot still shows its three zero bytes as text.
    EXPECT_EQ(scripts.codeText(3), "000000");
    const auto codes = scripts.keyCodes();
    // keyCodes gives ten codes here, with empty slots as a default KeyCode.
    ASSERT_EQ(codes.size(), 10u);
    EXPECT_EQ(codes[1], kqm::keys::KeyCode(0x0C, 0x06, 0x07));
    EXPECT_EQ(codes[2], kqm::keys::KeyCode{});
    EXPECT_EQ(scripts.lastSlotWithCode("0C0607"), 2);
    EXPECT_EQ(scripts.lastSlotWithCode("000000"), std::nullopt);

    const auto added = scripts.add(8, 10);
    ASSERT_TRUE(added.ok());
    // selected is the 0-based row of the new entry, the third.
    EXPECT_EQ(added.selected, 2);
    EXPECT_EQ(scripts.rows().back(), "Fire Macro3");
    const auto file = onDisk();
    // The file stays 30 bytes, and the new slot's bytes 6 .. 8 are 0C 08 0A, 10 being 0x0A.
    ASSERT_EQ(file.size(), 30U);
    EXPECT_EQ(file[6], 0x0C);
    EXPECT_EQ(file[7], 0x08);
    EXPECT_EQ(file[8], 0x0A);

    const auto removed = scripts.remove(0);
    ASSERT_TRUE(removed.ok());
    // Removing row 0 moves the later slots up and selects row 0.
    EXPECT_EQ(removed.selected, 0);
    EXPECT_EQ(scripts.rows(), (std::vector<std::string>{"Fire Macro1", "Fire Macro2"}));
    EXPECT_EQ(scripts.codeText(1), "0C0607");
    const auto after = onDisk();
    // The freed last slot, bytes 6 .. 8, is zeroed on disk.
    EXPECT_EQ(std::vector<std::uint8_t>(after.begin() + 6, after.begin() + 9), (std::vector<std::uint8_t>{0, 0, 0}));
}

TEST_F(ScriptFiles, AMissingFileIsNotFoundAndAnAddCreatesIt) {
    FireScriptFile scripts(folder);
    EXPECT_EQ(scripts.load().outcome, ScriptLoadOutcome::Missing);
    EXPECT_FALSE(scripts.found());
    EXPECT_TRUE(scripts.rows().empty());
    // Without a loaded list there is no row to remove, and record 0 is not a record number.
    EXPECT_EQ(scripts.remove(0).error, ScriptError::NoSelection);
    EXPECT_EQ(scripts.add(0, 3).error, ScriptError::InvalidRecord);
    EXPECT_FALSE(scripts.found());        // nothing was written
    ASSERT_TRUE(scripts.add(3, 2).ok());  // first and last are not compared
    // An add with no file creates the full 30-byte file, with the one slot first.
    EXPECT_EQ(onDisk(), (std::vector<std::uint8_t>{0x0C, 3, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                   0,    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(scripts.found());  // codes are named by the file from now on, as after a start with it
}

TEST_F(ScriptFiles, ShortAndGappedFilesLoadPacked) {
    // 11 bytes: slot 1 used, slot 2 all zero, slot 3 used, and a short fourth slot of 0C 01 whose
    // last byte is missing.
    writeScripts({0x0C, 0x02, 0x02, 0, 0, 0, 0x0C, 0x05, 0x05, 0x0C, 0x01});
    FireScriptFile scripts(folder);
    const auto loaded = scripts.load();
    EXPECT_TRUE(loaded.gapsClosed);
    // The zero slot is dropped, leaving three.
    EXPECT_EQ(scripts.count(), 3);
    EXPECT_EQ(scripts.codeText(2), "0C0505");
    // The missing byte reads as 00.
    EXPECT_EQ(scripts.codeText(3), "0C0100");
    EXPECT_EQ(scripts.recordRange(2), std::nullopt);  // last record 0 is no record
    // The add goes into slot 4, after the three packed slots.
    ASSERT_TRUE(scripts.add(4, 4).ok());
    EXPECT_EQ(scripts.codeText(4), "0C0404");
    EXPECT_EQ(scripts.codeText(2), "0C0505");  // the add did not overwrite a used slot
}

TEST_F(ScriptFiles, TenScriptsAreTheLimit) {
    FireScriptFile scripts(folder);
    EXPECT_EQ(scripts.load().outcome, ScriptLoadOutcome::Missing);
    // Ten adds fill every slot.
    for (int i = 1; i <= 10; ++i) ASSERT_TRUE(scripts.add(i, i).ok());
    const auto before = onDisk();
    // An eleventh add is refused before anything is written.
    EXPECT_EQ(scripts.add(1, 1).error, ScriptError::ListFull);
    EXPECT_EQ(onDisk(), before);
}

TEST_F(ScriptFiles, AFailedWriteKeepsTheFileAndTheList) {
    writeScripts({0x0C, 0x01, 0x01});
    FireScriptFile scripts(folder);
    ASSERT_EQ(scripts.load().outcome, ScriptLoadOutcome::Loaded);
    const auto before = onDisk();
    {
        // SIGXFSZ is ignored so that writing past the size limit fails with an error instead of
        // ending the process.
        auto* previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit previous{};
        getrlimit(RLIMIT_FSIZE, &previous);
        rlimit tiny = previous;
        // A file size limit of 4 bytes makes the 30-byte write fail.
        tiny.rlim_cur = 4;
        setrlimit(RLIMIT_FSIZE, &tiny);
        const auto result = scripts.add(2, 2);
        // The limit and the handler are put back before any check, so a failing assertion cannot
        // leave them in force.
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
        EXPECT_EQ(result.error, ScriptError::WriteFailed);
        // The error carries a non-empty detail text.
        EXPECT_FALSE(result.detail.empty());
    }
    // The file keeps its old bytes, and the list keeps its one entry.
    EXPECT_EQ(onDisk(), before);
    EXPECT_EQ(scripts.count(), 1);
}

TEST_F(ScriptFiles, AnUnreadableFileIsNeverOverwritten) {
    // A directory in the file's place makes the read fail.
    fs::create_directories(folder / "KQM2710 Fire Macro.bin");
    FireScriptFile scripts(folder);
    EXPECT_EQ(scripts.load().outcome, ScriptLoadOutcome::ReadFailed);
    EXPECT_FALSE(scripts.found());
    // After a failed read, add refuses rather than write over what could not be read.
    EXPECT_EQ(scripts.add(1, 1).error, ScriptError::NotLoaded);
    EXPECT_TRUE(fs::is_directory(folder / "KQM2710 Fire Macro.bin"));
}

}  // namespace
}  // namespace kqm::fire
