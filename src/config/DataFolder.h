#pragma once
// Where the editor keeps the user's files (the macro library, the fire macro script file): the layout's
// "Path" when it names a folder, otherwise the per-user data folder.

#include <filesystem>
#include <string>

namespace kqm::config {

/// The user's home: $HOME when it is an absolute path, else the account's home from the password database
/// (never the shared temporary folder, where others could plant files).
[[nodiscard]] std::filesystem::path homeFolder();

/// $XDG_DATA_HOME/kqm2710-editor, or ~/.local/share/kqm2710-editor.
[[nodiscard]] std::filesystem::path userDataFolder();

/// $XDG_STATE_HOME/kqm2710-editor, or ~/.local/state/kqm2710-editor: what the programs keep for the user
/// that is not a document (the backups of the mouse).
[[nodiscard]] std::filesystem::path userStateFolder();

/// `layoutPath` when it is not empty, else userDataFolder().
[[nodiscard]] std::filesystem::path dataFolder(const std::string& layoutPath);

/// Creates the folder (and its parents) when missing; false with the reason when that fails.
[[nodiscard]] bool ensureFolder(const std::filesystem::path& folder, std::string& error);

/// Whether this user may create and replace files in the folder; false with the reason when not.
[[nodiscard]] bool folderWritable(const std::filesystem::path& folder, std::string& error);

}  // namespace kqm::config
