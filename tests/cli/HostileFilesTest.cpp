// Every file the editor and the tool read is refused at once when it is not a regular file: a FIFO
// (which would block the reader forever), a folder or a device; and none of their writers replaces one.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "cli/VirtualState.h"
#include "config/ProfileFile.h"
#include "fire/FireScriptFile.h"
#include "macros/PcMacroLibrary.h"
#include "macros/RawAreaFile.h"

using namespace kqm;
namespace fs = std::filesystem;

namespace {

enum class Kind { Fifo, Folder, Device };

struct Reader {
    const char* name;
    const char* fileName;  ///< the name the reader looks for in its folder
    /// Reads the file at `path` (in `folder`); true when the reader refused it.
    std::function<bool(const fs::path& folder, const fs::path& path)> refuses;
};

const std::vector<Reader>& readers() {
    static const std::vector<Reader> list{
        {"profile", "p.bin",
         [](const fs::path&, const fs::path& path) {
             return config::loadProfile(path, config::DeviceImage{}).error == config::ProfileLoadError::CannotRead;
         }},
        {"macro library", "KQM2710-Macro.bin",
         [](const fs::path& folder, const fs::path&) {
             macros::PcMacroLibrary library(folder);
             return library.load().outcome == macros::LoadOutcome::ReadFailed;
         }},
        {"library import of one macro", "one.bin",
         [](const fs::path& folder, const fs::path& path) {
             macros::PcMacroLibrary library(folder / "lib");
             (void)library.load();  // a fresh folder: the default library is created
             return library.importOne(path).error == macros::LibraryError::ReadFailed;
         }},
        {"library import of all macros", "all.bin",
         [](const fs::path& folder, const fs::path& path) {
             macros::PcMacroLibrary library(folder / "lib");
             (void)library.load();
             return library.importAll(path).error == macros::LibraryError::ReadFailed;
         }},
        {"fire macro scripts", "KQM2710 Fire Macro.bin",
         [](const fs::path& folder, const fs::path&) {
             fire::FireScriptFile scripts(folder);
             return scripts.load().outcome == fire::ScriptLoadOutcome::ReadFailed;
         }},
        {"raw area", "area.bin",
         [](const fs::path&, const fs::path& path) {
             std::array<std::uint8_t, 1024> area{};
             return !macros::readRawAreaFile(path, area).result;
         }},
        {"virtual mouse state", "state.bin",
         [](const fs::path&, const fs::path& path) { return !cli::loadVirtualState(path).ok(); }},
    };
    return list;
}

class HostileFiles : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("kqm-hostile-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    /// Puts the hostile thing at `path`; false when this system cannot make it.
    [[nodiscard]] bool place(const fs::path& path) const {
        switch (GetParam()) {
            case Kind::Fifo: return ::mkfifo(path.c_str(), 0600) == 0;
            case Kind::Folder: return fs::create_directory(path);
            case Kind::Device:
                fs::create_symlink("/dev/zero", path);  // endless bytes from a character device
                return true;
        }
        return false;
    }

    fs::path dir_;
};

}  // namespace

TEST_P(HostileFiles, EveryReaderRefusesAtOnce) {
    for (const auto& reader : readers()) {
        SCOPED_TRACE(reader.name);
        const fs::path folder = dir_ / reader.name;
        fs::create_directories(folder);
        const fs::path path = folder / reader.fileName;
        ASSERT_TRUE(place(path));
        EXPECT_TRUE(reader.refuses(folder, path));
        // The thing at the path is never replaced by a file of the reader's own.
        EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(path)));
    }
}

// The writers whose target the user names; each refuses what is at the path and keeps it.
TEST_P(HostileFiles, EveryWriterKeepsIt) {
    struct Writer {
        const char* name;
        std::function<bool(const fs::path& path)> writes;  ///< true when the writer said it wrote
    };
    const Writer writers[] = {
        {"profile", [](const fs::path& p) { return bool(config::saveProfile(p, config::DeviceImage{})); }},
        {"library export of one macro",
         [&](const fs::path& p) {
             macros::PcMacroLibrary library(dir_ / "lib");
             fs::create_directories(dir_ / "lib");
             (void)library.load();
             return library.exportOne(0, p).ok();
         }},
        {"library export of all macros",
         [&](const fs::path& p) {
             macros::PcMacroLibrary library(dir_ / "lib");
             fs::create_directories(dir_ / "lib");
             (void)library.load();
             return library.exportAll(p).ok();
         }},
        {"virtual mouse state",
         [](const fs::path& p) { return bool(cli::saveVirtualState(p, config::DeviceImage{})); }},
    };
    for (const auto& writer : writers) {
        SCOPED_TRACE(writer.name);
        const fs::path path = dir_ / (std::string(writer.name) + ".bin");
        ASSERT_TRUE(place(path));
        const auto before = fs::symlink_status(path).type();
        EXPECT_FALSE(writer.writes(path));
        EXPECT_EQ(fs::symlink_status(path).type(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, HostileFiles, ::testing::Values(Kind::Fifo, Kind::Folder, Kind::Device),
                         [](const ::testing::TestParamInfo<Kind>& row) {
                             return std::string(row.param == Kind::Fifo     ? "Fifo"
                                                : row.param == Kind::Folder ? "Folder"
                                                                            : "Device");
                         });
