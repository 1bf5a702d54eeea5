/*
 * Tests saving a device image to a profile file and loading it back. saveProfile writes all
 * kImageSize bytes. loadProfile refuses files without the mark 0x98 at 0x07F, fills what a short
 * file lacks from the current image it is given, ignores bytes past the image size and reports
 * unreadable paths. A failed save must leave the old file intact and no temporary file behind.
 * Each test works in its own temporary folder.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "config/FactoryImages.h"
#include "config/ProfileFile.h"

using namespace kqm::config;
namespace fs = std::filesystem;

namespace {

class ProfileFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Named by process id and test name, so tests and concurrent runs never share a folder.
        dir_ = fs::temp_directory_path() / ("kqm-profile-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // A test may remove write permission from the folder; it is added back so remove_all can
        // delete the contents.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir_);
    }
    void writeRaw(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    fs::path dir_;
};

}  // namespace

TEST_F(ProfileFileTest, SaveThenLoadRoundTripsEveryByte) {
    DeviceImage image = factoryImage(3);
    // The last byte is changed, so a round trip that dropped or padded the tail would show.
    image[0x7FF] = 0x5A;
    const auto path = dir_ / "mine.bin";
    ASSERT_TRUE(saveProfile(path, image));
    EXPECT_EQ(fs::file_size(path), kImageSize);
    // An all-zero current image: a full-size file must not need any byte of it.
    DeviceImage unrelated{};
    const auto loaded = loadProfile(path, unrelated);
    ASSERT_EQ(loaded.error, ProfileLoadError::None);
    EXPECT_EQ(loaded.image, image);
}

TEST_F(ProfileFileTest, RefusesFilesWithoutTheMark) {
    const DeviceImage current = factoryImage(1);  // holds 0x98 at 0x07F itself
    const std::vector<std::vector<std::uint8_t>> refused{
        std::vector<std::uint8_t>(2048, 0x00),  // all zeros
        {},                                     // empty
        std::vector<std::uint8_t>(0x7F, 0x98),  // ends just before the mark
    };
    // The mark must come from the file itself. The third file holds 0x98 everywhere but stops at
    // 0x07E.
    for (const auto& bytes : refused) {
        writeRaw(dir_ / "x.bin", bytes);
        EXPECT_EQ(loadProfile(dir_ / "x.bin", current).error, ProfileLoadError::WrongType) << bytes.size();
    }
}

TEST_F(ProfileFileTest, ShortFileKeepsTheRestOfTheCurrentImage) {
    const DeviceImage current = factoryImage(2);
    std::vector<std::uint8_t> bytes(0x100, 0x11);
    bytes[0x07F] = 0x98;
    std::vector<std::uint8_t> longer(4096, 0x22);  // only the first 2048 bytes count
    longer[0x07F] = 0x98;
    writeRaw(dir_ / "short.bin", bytes);
    writeRaw(dir_ / "long.bin", longer);

    // Bytes 0x000..0x0FF come from the file, and everything from 0x100 on comes from current.
    const auto shortLoad = loadProfile(dir_ / "short.bin", current);
    ASSERT_EQ(shortLoad.error, ProfileLoadError::None);
    EXPECT_EQ(shortLoad.image[0x0FF], 0x11);
    EXPECT_EQ(shortLoad.image[0x100], current[0x100]);
    EXPECT_EQ(shortLoad.image[0x5F0], current[0x5F0]);

    const auto longLoad = loadProfile(dir_ / "long.bin", current);
    ASSERT_EQ(longLoad.error, ProfileLoadError::None);
    // Byte 0x7FF, the last one kept, is taken from the file; bytes after it are dropped.
    EXPECT_EQ(longLoad.image[0x7FF], 0x22);
}

TEST_F(ProfileFileTest, UnreadableFileSaysWhy) {
    const auto missing = loadProfile(dir_ / "missing.bin", DeviceImage{});
    EXPECT_EQ(missing.error, ProfileLoadError::CannotRead);
    EXPECT_NE(missing.detail.find("missing.bin"), std::string::npos);
    EXPECT_EQ(loadProfile(dir_, DeviceImage{}).error, ProfileLoadError::CannotRead);  // a folder
}

TEST_F(ProfileFileTest, FailedSaveLeavesTheOldFileIntact) {
    const auto path = dir_ / "keep.bin";
    const DeviceImage first = factoryImage(1);
    ASSERT_TRUE(saveProfile(path, first));
    // Root ignores a folder's write permission, so this part runs only for other users.
    if (::geteuid() != 0) {
        // A folder without write permission: the temporary file cannot be created.
        fs::permissions(dir_, fs::perms::owner_write, fs::perm_options::remove);
        const auto result = saveProfile(path, factoryImage(2));
        EXPECT_FALSE(result);
        EXPECT_FALSE(result.detail.empty());
        fs::permissions(dir_, fs::perms::owner_write, fs::perm_options::add);
    }
    // Replacing a folder with a file fails for root too.
    fs::create_directories(dir_ / "taken.bin" / "inner");
    // taken.bin is a non-empty folder, so nothing can be renamed over it.
    const auto blocked = saveProfile(dir_ / "taken.bin", factoryImage(2));
    EXPECT_FALSE(blocked);
    EXPECT_TRUE(fs::is_directory(dir_ / "taken.bin"));
    EXPECT_EQ(loadProfile(path, DeviceImage{}).image, first);
    for (const auto& entry : fs::directory_iterator(dir_)) {  // no temporary file left behind
        // A leading dot is taken here as the mark of a temporary file.
        EXPECT_TRUE(entry.path().filename().string().front() != '.') << entry.path();
    }
    // A missing parent folder is not created; the save fails.
    EXPECT_FALSE(saveProfile(dir_ / "no-such-folder" / "p.bin", first));
}
