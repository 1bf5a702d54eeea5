#include "config/DataFolder.h"

#include <cstdlib>
#include <system_error>

namespace kqm::config {

namespace {
constexpr const char* kFolderName = "kqm2710-editor";
}

std::filesystem::path userDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/')
        return std::filesystem::path(xdg) / kFolderName;
    const char* home = std::getenv("HOME");
    const std::filesystem::path base =
        home != nullptr && *home != '\0' ? std::filesystem::path(home) : std::filesystem::temp_directory_path();
    return base / ".local" / "share" / kFolderName;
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

}  // namespace kqm::config
