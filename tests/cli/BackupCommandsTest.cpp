// The way back: every write of the tool keeps what the mouse held, and rollback writes it back.

#include <gtest/gtest.h>

#include <fstream>

#include "ToolFixture.h"
#include "config/Backups.h"

using namespace kqm;

namespace {

// Adds to ToolFixture a way to place image files in the scratch folder and to read the backups the
// tool kept, straight from the store on disk rather than through the tool's own output.
class Backups : public test::ToolFixture {
protected:
    // Writes only the raw image bytes, so the file holds nothing but a device image for `write` to
    // send.
    void writeFile(const char* name, const config::DeviceImage& image) {
        std::ofstream(path(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    }
    // Newest first: the loop below expects front() to be the backup the latest command made.
    std::vector<config::Backup> backups() const {
        return config::BackupStore(dir_ / "state" / "kqm2710-editor" / "backups").list();
    }
};

}  // namespace

TEST_F(Backups, RollbackRestoresTheMouseAsItWasBeforeTheLastWriteByteForByte) {
    // A mouse with settings of its own, not a factory image.
    ASSERT_EQ(run({"set", "cpi.current", "3", "button.game.4", "Ctrl+C"}), cli::kExitOk) << err();
    // Taken after `set`, so this is exactly what the following write replaces and must keep.
    const auto mine = mouse_->memory();
    writeFile("profile.bin", config::factoryImage(2));
    ASSERT_EQ(run({"write", path("profile.bin")}), cli::kExitOk) << err();
    ASSERT_EQ(mouse_->memory(), config::factoryImage(2));

    ASSERT_EQ(run({"backups"}), cli::kExitOk) << err();
    EXPECT_NE(out().find(" 1  "), std::string::npos) << out();
    EXPECT_NE(out().find("write"), std::string::npos) << out();
    ASSERT_EQ(run({"backups", "--json"}), cli::kExitOk) << err();
    EXPECT_NE(out().find("\"writer\": \"write\""), std::string::npos) << out();
    // The backup holds `mine` while the mouse now holds factory image 2, so the two differ.
    EXPECT_NE(out().find("\"matches_mouse\": false"), std::string::npos) << out();

    ASSERT_EQ(run({"rollback"}), cli::kExitOk) << err();
    EXPECT_EQ(mouse_->memory(), mine);
    EXPECT_NE(out().find("verified"), std::string::npos) << out();
    // The rollback kept what it replaced: a second one undoes it.
    ASSERT_EQ(run({"rollback"}), cli::kExitOk) << err();
    EXPECT_EQ(mouse_->memory(), config::factoryImage(2));
    // Holding it already, the mouse is not written again.
    ASSERT_EQ(run({"rollback", "2"}), cli::kExitOk) << err();
    EXPECT_NE(out().find("already"), std::string::npos) << out();
    // A rollback that finds the image already in place leaves the mouse out of configuration mode.
    EXPECT_FALSE(mouse_->inConfiguration());
}

TEST_F(Backups, EveryWriterKeepsOneUnlessToldNot) {
    struct Case {
        std::vector<std::string> args;
        const char* writer;  // nullptr: no backup
    };
    writeFile("profile.bin", config::factoryImage(3));
    // Order matters: each case starts from the memory the previous case left behind.
    const Case cases[] = {
        {{"set", "cpi.current", "3"}, "set"},
        {{"restore", "factory2"}, "restore-factory2"},
        {{"restore", "defaults"}, "restore-defaults"},
        {{"write", "PROFILE"}, "write"},
        {{"restore", "--no-backup", "factory1"}, nullptr},
        {{"write", "--no-backup", "PROFILE"}, nullptr},
        {{"set", "--no-backup", "cpi.current", "1"}, nullptr},
    };
    for (const auto& c : cases) {
        auto args = c.args;
        for (auto& a : args)
            if (a == "PROFILE") a = path("profile.bin");
        SCOPED_TRACE(args[0] + " " + args[1]);
        const auto before = mouse_->memory();
        // Counted before the run so that an added backup shows up as exactly one more.
        const auto count = backups().size();
        ASSERT_EQ(run(args), cli::kExitOk) << err();
        const auto after = backups();
        if (c.writer == nullptr) {
            EXPECT_EQ(after.size(), count);
            continue;
        }
        ASSERT_EQ(after.size(), count + 1);
        EXPECT_EQ(after.front().writer, c.writer);
        config::DeviceImage kept{};
        // The backup is loaded through a store opened on the folder that holds its file.
        ASSERT_TRUE(config::BackupStore(after.front().path.parent_path()).load(after.front(), kept));
        EXPECT_EQ(kept, before);
    }
}

TEST_F(Backups, NoWriteWithoutItsBackupAndAFailedWriteNamesIt) {
    writeFile("profile.bin", config::factoryImage(2));
    // The state folder is a file: nothing can be kept, so nothing is written.
    std::ofstream(dir_ / "state") << "not a folder";
    const auto before = mouse_->memory();
    // The tool refuses to write and points to --no-backup as the way past a backup it cannot make.
    EXPECT_EQ(run({"write", path("profile.bin")}), cli::kExitFailure);
    EXPECT_NE(err().find("--no-backup"), std::string::npos) << err();
    EXPECT_EQ(mouse_->memory(), before);
    // Removed so that the second write can create the backup folder.
    std::filesystem::remove(dir_ / "state");

    // The mouse goes away in the middle of the write: the message names the backup and the way back.
    mouse_->faults().armAt = std::pair<std::uint8_t, int>{0x07, 100};
    mouse_->faults().unplugWhenArmed = true;
    EXPECT_EQ(run({"write", path("profile.bin")}), cli::kExitWriteFailed);
    // The backup is kept before any frame goes out, so it exists although the write failed.
    ASSERT_EQ(backups().size(), 1U);
    EXPECT_NE(err().find(backups().front().path.string()), std::string::npos) << err();
    EXPECT_NE(err().find("kqm2710ctl rollback"), std::string::npos) << err();
}

TEST_F(Backups, RollbackOfABackupThatIsNotThereTouchesNothing) {
    EXPECT_EQ(run({"backups"}), cli::kExitOk);
    EXPECT_NE(out().find("No backups yet"), std::string::npos) << out();
    // With nothing to roll back to, the tool fails without touching the mouse.
    EXPECT_EQ(run({"rollback"}), cli::kExitBadFile);
    EXPECT_EQ(run({"rollback", "x"}), cli::kExitUsage);
    // Backup numbers start at 1, so 0 is a usage error like "x".
    EXPECT_EQ(run({"rollback", "0"}), cli::kExitUsage);
    // None of these four commands sent a single frame to the mouse.
    EXPECT_TRUE(mouse_->sentFrames().empty());
}
