// What an atomic write does with whatever is at the path: a regular file or a new path is replaced
// whole, a link leads to the file it names, and anything else (devices, FIFOs, sockets, folders,
// read-only files) stays exactly as it was.

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "files/FileIo.h"

using namespace kqm;
namespace fs = std::filesystem;

namespace {

// Gives each test its own folder, with subfolders a and b, under the system temporary directory.
// The folder is named by process id and test name, so concurrent runs and other tests never share
// it.
class FileIo : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("kqm-fileio-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears anything already at that path, so every test starts from empty folders.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "a");
        fs::create_directories(dir_ / "b");
    }
    void TearDown() override {
        // Owner permissions are added back first, because a test may have taken them away and
        // remove_all could not then clear the folder.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir_);
    }

    static void put(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    static std::string text(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Passes the string's bytes unchanged as a byte span; no terminating zero is written.
    static files::FileResult write(const fs::path& path, const std::string& text) {
        return files::writeFileAtomically(path,
                                          std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    }
    /// The folder holds nothing but `names` (no temporary file left behind).
    void expectOnly(const fs::path& folder, std::vector<std::string> names) const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder)) found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(found, names);
    }

    fs::path dir_;
};

// Links of every form lead to the file they name; the links themselves stay links.
TEST_F(FileIo, LinksAreFollowedToTheFileTheyName) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& dir)> make;  ///< makes dir/a/link (and what it names)
        const char* target;                             ///< the file that must hold the new bytes, under dir
    };
    const Case cases[] = {
        {"absolute link",
         [](const fs::path& d) {
             put(d / "b/file", "old");
             // An absolute target, so the folder the link sits in plays no part.
             fs::create_symlink(d / "b/file", d / "a/link");
         },
         "b/file"},
        {"relative link, counted from its own folder",
         [](const fs::path& d) {
             put(d / "b/file", "old");
             // Resolved from a/, so ../b/file means dir/b/file, not a path taken from the
             // process's working directory.
             fs::create_symlink("../b/file", d / "a/link");
         },
         "b/file"},
        {"chain of relative links in two folders",
         [](const fs::path& d) {
             put(d / "a/file", "old");
             fs::create_symlink("../a/file", d / "b/hop");
             // Two hops, a/link to b/hop to a/file, with each relative target counted from the
             // folder of the link that holds it.
             fs::create_symlink("../b/hop", d / "a/link");
         },
         "a/file"},
        {"link to a file not there yet", [](const fs::path& d) { fs::create_symlink("../b/new", d / "a/link"); },
         "b/new"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both folders are rebuilt for each case, so links and files from the previous case cannot
        // be reached.
        fs::remove_all(dir_ / "a");
        fs::remove_all(dir_ / "b");
        fs::create_directories(dir_ / "a");
        fs::create_directories(dir_ / "b");
        c.make(dir_);
        // The write goes through the link path, not the target's own path.
        const auto written = write(dir_ / "a/link", "new");
        ASSERT_TRUE(written) << written.detail;
        // The write must not have replaced the link itself with a regular file.
        EXPECT_TRUE(fs::is_symlink(dir_ / "a/link"));
        EXPECT_EQ(text(dir_ / c.target), "new");
        // symlink_status does not follow links, so this proves the target is a real file and not
        // another link.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir_ / c.target)));
    }
}

TEST_F(FileIo, RegularFilesAndNewPathsAreReplacedKeepingTheMode) {
    put(dir_ / "a/file", "old");
    // Mode 0640; the next check fails if the replacement comes out with any other permission bits.
    fs::permissions(dir_ / "a/file", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(write(dir_ / "a/file", "new"));
    EXPECT_EQ(text(dir_ / "a/file"), "new");
    EXPECT_EQ(fs::status(dir_ / "a/file").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // A path that did not exist is created.
    ASSERT_TRUE(write(dir_ / "a/fresh", "made"));
    EXPECT_EQ(text(dir_ / "a/fresh"), "made");
    expectOnly(dir_ / "a", {"file", "fresh"});
    // Root replacing a user's file leaves it the user's.
    if (::geteuid() != 0) return;
    // Arbitrary ids that differ from root's; the replaced file must keep them rather than take the
    // writer's.
    ASSERT_EQ(::chown((dir_ / "a/file").c_str(), 4321, 4322), 0);
    ASSERT_TRUE(write(dir_ / "a/file", "root's"));
    struct stat st {};
    ASSERT_EQ(::stat((dir_ / "a/file").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 4322u);
}

// Whatever is not a regular file, or may not be written, stays what it was, and the reason is said.
TEST_F(FileIo, AnythingElseIsRefusedAndKept) {
    struct Case {
        const char* what;
        std::function<bool(const fs::path& path)> make;  ///< false when this system cannot make it
        // Text that the failure detail must contain.
        const char* says;
        // Type the path must still have afterwards, checked without following links.
        fs::file_type stays;
    };
    const Case cases[] = {
        {"FIFO", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0600) == 0; }, "not a regular file",
         fs::file_type::fifo},
        {"folder", [](const fs::path& p) { return fs::create_directory(p); }, "not a regular file",
         fs::file_type::directory},
        {"link to a character device",
         [](const fs::path& p) {
             fs::create_symlink("/dev/null", p);
             return true;
         },
         "not a regular file", fs::file_type::symlink},
        {"socket",
         [](const fs::path& p) {
             // The socket node appears once bind succeeds and stays after close, which is all the
             // case needs.
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             // sun_path has a fixed size and the zeroed address needs room for the terminating
             // zero; a longer temporary path makes the case unavailable.
             if (fd < 0 || p.string().size() >= sizeof(address.sun_path)) return false;
             std::copy_n(p.c_str(), p.string().size(), address.sun_path);
             const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
             ::close(fd);
             return bound;
         },
         "not a regular file", fs::file_type::socket},
        {"read-only file (for root as well)",
         [](const fs::path& p) {
             put(p, "old");
             // No write bit for anyone; the case name requires refusal even for root, who could
             // open such a file anyway.
             fs::permissions(p, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
             return true;
         },
         "the file is read-only; it was not replaced", fs::file_type::regular},
        {"link to a read-only file",
         [](const fs::path& p) {
             put(p.parent_path() / "ro", "old");
             fs::permissions(p.parent_path() / "ro", fs::perms::owner_read);
             // A relative link named thing, pointing at ro beside it; the link must stay a link,
             // and the reason must still say read-only.
             fs::create_symlink("ro", p);
             return true;
         },
         "the file is read-only", fs::file_type::symlink},
        {"loop of links",
         [](const fs::path& p) {
             // A link whose target is its own name, so resolving it never ends; the expected text
             // is the system's wording for ELOOP.
             fs::create_symlink(p.filename(), p);
             return true;
         },
         "Too many levels of symbolic links", fs::file_type::symlink},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir_ / "a");
        fs::create_directories(dir_ / "a");
        const fs::path path = dir_ / "a/thing";
        // A case the system cannot create is reported as a failure rather than silently skipped,
        // and the loop goes on.
        if (!c.make(path)) {
            ADD_FAILURE() << "cannot make it here";
            continue;
        }
        const auto written = write(path, "new");
        EXPECT_FALSE(written);
        EXPECT_NE(written.detail.find(c.says), std::string::npos) << written.detail;
        // The detail must name the path as given, not only the reason.
        EXPECT_NE(written.detail.find(path.string()), std::string::npos) << written.detail;
        // Checked with symlink_status, so a link still counts as a link.
        EXPECT_EQ(fs::symlink_status(path).type(), c.stays);
        if (c.stays == fs::file_type::regular) {
            EXPECT_EQ(text(path), "old");
        }
    }
    // The link-to-device case must not have replaced /dev/null through the link.
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

}  // namespace
