/*
 * Tests the store of saved device images: names built from the time, to the millisecond, and from
 * a writer word, which parse back, and any other file name that is not taken as a backup. Keeping
 * a thirty-first backup drops the oldest and leaves other files in the folder alone, an image
 * equal to the newest backup reuses that file, and two backups in one millisecond get different
 * names. A folder that cannot be created is reported, and a truncated file does not load.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "config/Backups.h"
#include "config/FactoryImages.h"

using namespace kqm::config;
using namespace std::chrono;

namespace {

// Each test gets its own folder, named for the process and the test, emptied before and after.
struct BackupsTest : ::testing::Test {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kqm-backups-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { std::filesystem::remove_all(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

// Writes n into bytes 0x700 and 0x701, low byte first, so every numbered image differs and each
// loaded backup shows which it was.
DeviceImage numbered(int n) {
    DeviceImage image = factoryImage(1);
    image[0x700] = static_cast<std::uint8_t>(n);
    image[0x701] = static_cast<std::uint8_t>(n >> 8);
    return image;
}

}  // namespace

TEST(BackupNames, CarryTheTimeAndTheWriterAndNothingElseIsABackup) {
    const auto made = sys_days(year(2026) / 12 / 13) + hours(10) + minutes(52) + seconds(3) + milliseconds(7);
    const auto name = backupFileName(made, "editor-apply");
    EXPECT_EQ(name, "20261213T105203.007Z-editor-apply.bin");
    const auto parsed = parseBackupFileName(name);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->made, made);
    EXPECT_EQ(parsed->writer, "editor-apply");
    // Refused: a plain file, an empty writer, month 13, an upper-case writer, a trailing tilde, a
    // path in the writer and a dot-prefixed name with a suffix.
    for (const char* other : {"profile.bin", "20261213T105203.007Z-.bin", "20261313T105203.007Z-write.bin",
                              "20261213T105203.007Z-Write.bin", "20261213T105203.007Z-write.bin~",
                              "20261213T105203.007Z-../x.bin", ".20261213T105203.007Z-write.bin.Xa1b2c"}) {
        SCOPED_TRACE(other);
        EXPECT_FALSE(parseBackupFileName(other));
    }
}

TEST_F(BackupsTest, TheNewestThirtyAreKeptAndOtherFilesAreLeftAlone) {
    BackupStore store(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "notes.txt") << "mine";
    const auto start = system_clock::now();
    for (int n = 0; n < 33; ++n) {
        const auto kept = store.keep(numbered(n), "write", start + seconds(n));
        ASSERT_TRUE(kept) << kept.file.detail;
        EXPECT_FALSE(kept.reused);
    }
    const auto backups = store.list();
    // 33 keeps leave kKept; the newest is 32 and the oldest left is 3, so images 0 to 2 were
    // removed.
    ASSERT_EQ(backups.size(), BackupStore::kKept);
    DeviceImage image{};
    ASSERT_TRUE(store.load(backups.front(), image));
    EXPECT_EQ(image, numbered(32));
    ASSERT_TRUE(store.load(backups.back(), image));
    EXPECT_EQ(image, numbered(3));
    EXPECT_TRUE(std::filesystem::exists(dir / "notes.txt"));

    // The same bytes again: the newest backup stands for them, no new file.
    const auto again = store.keep(numbered(32), "set", start + seconds(40));
    ASSERT_TRUE(again);
    EXPECT_TRUE(again.reused);
    EXPECT_EQ(again.path, backups.front().path);
    // Two backups in one millisecond get two names.
    const auto a = store.keep(numbered(100), "write", start + seconds(50));
    // Same time as the keep before, with different bytes.
    const auto b = store.keep(numbered(101), "write", start + seconds(50));
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.path, b.path);
    ASSERT_TRUE(store.load(store.list().front(), image));
    EXPECT_EQ(image, numbered(101));
}

TEST_F(BackupsTest, AFolderThatCannotBeMadeIsSaidAndABrokenBackupIsNotLoaded) {
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "file") << "x";
    // The folder would sit under a regular file, so it cannot be created.
    BackupStore blocked(dir / "file" / "backups");
    const auto kept = blocked.keep(numbered(1), "write");
    EXPECT_FALSE(kept);
    EXPECT_FALSE(kept.file.detail.empty());

    BackupStore store(dir / "b");
    ASSERT_TRUE(store.keep(numbered(1), "write"));
    const auto backup = store.list().front();
    // Truncating the backup to 100 bytes must make load refuse it.
    std::filesystem::resize_file(backup.path, 100);
    DeviceImage image{};
    EXPECT_FALSE(store.load(backup, image));
}
