// What kqm2710ctl leaves on disk: a file is written only over a regular file or at a new path (a link
// leads to its target), standard output stays standard output, and a command that fails or is refused
// writes no file at all.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <span>

#include "ChildTool.h"
#include "ToolFixture.h"
#include "config/DataFolder.h"
#include "config/FactoryImages.h"
#include "config/ProfileFile.h"
#include "macros/MacroLibrary.h"
#include "macros/PcMacroLibrary.h"

using namespace kqm;
namespace fs = std::filesystem;

namespace {

class FileTargets : public test::ToolFixture {
protected:
    static void putBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static std::vector<std::uint8_t> bytesOf(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static std::vector<std::uint8_t> imageBytes(int factory) {
        const auto image = config::factoryImage(factory);
        return {image.begin(), image.end()};
    }
    static ino_t inodeOf(const fs::path& file) {
        struct stat st {};
        return ::stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
    }
    [[nodiscard]] fs::path libraryFile() const { return macros::libraryFilePath(config::userDataFolder()); }
    /// One library entry named `name` (ASCII), as an export of one macro holds it.
    static std::vector<std::uint8_t> macroFile(const std::string& name) {
        std::vector<std::uint8_t> bytes(macros::kLibraryEntrySize, 0);
        for (std::size_t i = 0; i < name.size(); ++i) bytes[2 * i + 1] = static_cast<std::uint8_t>(name[i]);
        return bytes;
    }
};

}  // namespace

// `read -o` onto things that are not regular files: each is refused with its reason and stays what it
// was; a link leads to the file it names.
TEST_F(FileTargets, ReadWritesOnlyRegularFiles) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& path)> make;
        const char* says;  ///< "" when the read must succeed
        fs::file_type stays;
    };
    const Case cases[] = {
        {"link to /dev/null", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }, "not a regular file",
         fs::file_type::symlink},
        {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "not a regular file",
         fs::file_type::fifo},
        {"folder", [](const fs::path& p) { fs::create_directory(p); }, "not a regular file", fs::file_type::directory},
        {"read-only profile",
         [](const fs::path& p) {
             ASSERT_TRUE(config::saveProfile(p, config::factoryImage(3)));
             fs::permissions(p, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         },
         "the file is read-only; it was not replaced", fs::file_type::regular},
        {"link to a profile elsewhere",
         [](const fs::path& p) {
             fs::create_directories(p.parent_path() / "kept");
             ASSERT_TRUE(config::saveProfile(p.parent_path() / "kept/mine.bin", config::factoryImage(3)));
             fs::create_symlink("kept/mine.bin", p);
         },
         "", fs::file_type::symlink},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path target = dir_ / "target";
        fs::remove_all(target);
        c.make(target);
        const int code = run({"read", "-o", target.string()});
        EXPECT_EQ(fs::symlink_status(target).type(), c.stays);
        if (*c.says == '\0') {
            EXPECT_EQ(code, cli::kExitOk) << err();
            EXPECT_EQ(bytesOf(dir_ / "kept/mine.bin"), bytesOf(target));
            EXPECT_EQ(config::loadProfile(target, config::DeviceImage{}).image, config::factoryImage(1));
            continue;
        }
        EXPECT_EQ(code, cli::kExitFailure);
        EXPECT_NE(err().find(c.says), std::string::npos) << err();
        EXPECT_EQ(out().find("Read the mouse into"), std::string::npos) << out();
        if (c.stays == fs::file_type::regular) {
            EXPECT_EQ(config::loadProfile(target, config::DeviceImage{}).image, config::factoryImage(3));
        }
    }
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    // "-" is standard output, never a file of that name.
    ASSERT_EQ(run({"read", "-o", "-"}), cli::kExitOk) << err();
    EXPECT_EQ(out().size(), config::kImageSize);
}

// The library's writers: a read-only library is not replaced by an import, and a failing import or an
// export leaves no library file behind where there was none.
TEST_F(FileTargets, LibraryCommandsWriteOnlyWhatTheyChange) {
    putBytes(dir_ / "new.bin", macroFile("Zq"));
    ASSERT_EQ(run({"library", "export", "3", path("third")}), cli::kExitOk) << err();
    EXPECT_FALSE(fs::exists(libraryFile())) << "an export changes no library";
    fs::remove(libraryFile());  // so that the import is judged on its own
    EXPECT_EQ(run({"library", "import", path("third.bin")}), cli::kExitFailure);
    EXPECT_NE(err().find("This macro already exists"), std::string::npos) << err();
    EXPECT_FALSE(fs::exists(libraryFile())) << "a failed import made the library file";

    ASSERT_EQ(run({"library", "import", path("new.bin")}), cli::kExitOk) << err();
    ASSERT_TRUE(fs::is_regular_file(libraryFile()));
    const auto before = bytesOf(libraryFile());
    fs::permissions(libraryFile(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    putBytes(dir_ / "other.bin", macroFile("Yp"));
    EXPECT_EQ(run({"library", "import", path("other.bin")}), cli::kExitFailure);
    EXPECT_NE(err().find("read-only; it was not replaced"), std::string::npos) << err();
    EXPECT_EQ(bytesOf(libraryFile()), before);
}

#ifdef KQM2710CTL_PATH
// The virtual mouse's state file is written only when the virtual mouse's memory changed: a usage error or
// a refused file leaves it as it was (or absent), while a write, even one that fails half-way, is kept.
TEST_F(FileTargets, VirtualStateChangesOnlyWithTheMouse) {
    const std::string state = path("state.bin");
    const auto tool = [&](std::vector<std::string> args) {
        args.insert(args.begin(), {"--virtual", "--virtual-state", state});
        return test::ChildTool::run(KQM2710CTL_PATH, args, dir_);
    };
    putBytes(dir_ / "zeros.bin", std::vector<std::uint8_t>(2048, 0));
    struct Case {
        std::vector<std::string> args;
        int code;
    };
    const Case untouched[] = {
        {{"read"}, cli::kExitUsage},
        {{"write", path("zeros.bin")}, cli::kExitBadFile},
        {{"dump"}, cli::kExitOk},
        {{"restore", "factory1"}, cli::kExitOk},  // the same bytes as the factory image it starts from
    };
    for (const auto& c : untouched) {
        SCOPED_TRACE(c.args.front());
        EXPECT_EQ(tool(c.args).code, c.code);
        EXPECT_FALSE(fs::exists(state));
    }
    ASSERT_EQ(tool({"restore", "factory2"}).code, cli::kExitOk);
    ASSERT_EQ(bytesOf(state), imageBytes(2));
    const ino_t kept = inodeOf(state);
    for (const auto& c : std::span(untouched).first(3)) {
        SCOPED_TRACE(c.args.front());
        EXPECT_EQ(tool(c.args).code, c.code);
        EXPECT_EQ(inodeOf(state), kept) << "rewritten";
    }
    ASSERT_EQ(tool({"restore", "factory1"}).code, cli::kExitOk);  // now a change
    EXPECT_EQ(bytesOf(state), imageBytes(1));
}
#endif
