/*
 * Finds the user's folders from the environment, each falling back to a path under the home
 * folder, and creates a folder or tests it for writing.
 */
#include "config/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace kqm::config {

namespace {
constexpr const char* kFolderName = "kqm2710-editor";
}  // namespace

std::filesystem::path homeFolder() {
    // An empty or relative HOME is passed over.
    if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') return home;
    // Without HOME the account's own home; never the shared temporary folder, where others could plant files.
    if (const passwd* account = ::getpwuid(::getuid());
        account != nullptr && account->pw_dir != nullptr && account->pw_dir[0] == '/') {
        return account->pw_dir;
    }
    // The last resort is the process's working folder.
    return std::filesystem::current_path();
}

std::filesystem::path userDataFolder() {
    // As the XDG base directory rules require, a relative XDG_DATA_HOME is ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/')
        return std::filesystem::path(xdg) / kFolderName;
    return homeFolder() / ".local" / "share" / kFolderName;
}

std::filesystem::path userStateFolder() {
    if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg != nullptr && *xdg == '/')
        return std::filesystem::path(xdg) / kFolderName;
    return homeFolder() / ".local" / "state" / kFolderName;
}

std::filesystem::path dataFolder(const std::string& layoutPath) {
    return layoutPath.empty() ? userDataFolder() : std::filesystem::path(layoutPath);
}

bool ensureFolder(const std::filesystem::path& folder, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = folder.string() + ": " + ec.message();
        return false;
    }
    return true;
}

bool folderWritable(const std::filesystem::path& folder, std::string& error) {
    // W_OK alone is not enough: creating, renaming or removing an entry also needs search
    // permission (X_OK) on the folder. access checks with the real user id.
    if (::access(folder.c_str(), W_OK | X_OK) == 0) return true;
    error = folder.string() + ": " + std::strerror(errno);
    return false;
}

}  // namespace kqm::config
