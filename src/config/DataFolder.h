#pragma once
// Where the editor keeps the user's files (the macro library, the fire macro script file): the layout's
// "Path" when it names a folder, otherwise the per-user data folder.

#include <filesystem>
#include <string>

namespace kqm::config {

/// $XDG_DATA_HOME/kqm2710-editor, or ~/.local/share/kqm2710-editor.
[[nodiscard]] std::filesystem::path userDataFolder();

/// `layoutPath` when it is not empty, else userDataFolder().
[[nodiscard]] std::filesystem::path dataFolder(const std::string& layoutPath);

/// Creates the folder (and its parents) when missing; false with the reason when that fails.
[[nodiscard]] bool ensureFolder(const std::filesystem::path& folder, std::string& error);

/// Whether this user may create and replace files in the folder; false with the reason when not.
[[nodiscard]] bool folderWritable(const std::filesystem::path& folder, std::string& error);

}  // namespace kqm::config
