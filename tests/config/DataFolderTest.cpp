/*
 * Tests where the editor keeps its data: XDG_DATA_HOME when it is absolute, otherwise HOME's
 * .local/share, otherwise the home directory in the user's password entry, and never a path under
 * the shared temporary folder. ScopedEnv sets or removes one variable and restores it when it
 * leaves scope, so the cases nest. The second test checks that folderWritable accepts a real
 * folder, names a missing one in its error, and that ensureFolder refuses a regular file in the
 * folder's place.
 */
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "config/DataFolder.h"

using kqm::config::userDataFolder;

namespace {

/// Sets or unsets an environment variable for one scope.
class ScopedEnv {
public:
    // The old value is saved first, so the destructor can restore it, or remove the variable if it
    // was unset.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    // Held as a pointer, so the name must outlive the object; every call here passes a literal.
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

TEST(DataFolder, FollowsXdgThenHomeAndNeverTheSharedTemporaryFolder) {
    {
        const ScopedEnv xdg("XDG_DATA_HOME", "/srv/data");
        EXPECT_EQ(userDataFolder(), "/srv/data/kqm2710-editor");
    }
    const ScopedEnv noXdg("XDG_DATA_HOME", nullptr);
    {
        const ScopedEnv home("HOME", "/home/someone");
        EXPECT_EQ(userDataFolder(), "/home/someone/.local/share/kqm2710-editor");
    }
    {
        const ScopedEnv relative("XDG_DATA_HOME", "relative/path");  // not absolute: ignored
        const ScopedEnv home("HOME", "/home/someone");
        EXPECT_EQ(userDataFolder(), "/home/someone/.local/share/kqm2710-editor");
    }
    // With both variables removed, only the password entry is left to give the home directory.
    const ScopedEnv noHome("HOME", nullptr);
    const passwd* account = ::getpwuid(::getuid());
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(userDataFolder(), std::filesystem::path(account->pw_dir) / ".local/share/kqm2710-editor");
    // rfind at position 0 is a prefix test: the folder must not start with the temporary folder's
    // path.
    EXPECT_NE(userDataFolder().string().rfind(std::filesystem::temp_directory_path().string(), 0), 0U);
}

namespace {

// A folder the editor cannot keep its files in says why; a file in the folder's place is not one.
TEST(DataFolderUse, AFolderThatCannotTakeFilesSaysWhy) {
    // Named with the process id, so two runs at once do not share the folder.
    const std::filesystem::path base =
        std::filesystem::temp_directory_path() / ("kqm-datafolder-" + std::to_string(::getpid()));
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base);
    std::string error;
    EXPECT_TRUE(kqm::config::folderWritable(base, error));
    EXPECT_TRUE(error.empty());

    EXPECT_FALSE(kqm::config::folderWritable(base / "missing", error));
    EXPECT_NE(error.find("missing"), std::string::npos);

    const auto file = base / "kqm2710-editor";
    { std::ofstream(file) << "not a folder"; }
    error.clear();
    EXPECT_FALSE(kqm::config::ensureFolder(file, error));
    EXPECT_FALSE(error.empty());
    std::filesystem::remove_all(base);
}

}  // namespace
