#pragma once
// The way back: before every write to the mouse, the image it held is kept as a backup file (a profile of
// 2048 bytes, named by the time it was made and by what was about to write), the newest 30 of them.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/DeviceImage.h"
#include "files/FileIo.h"

namespace kqm::config {

/// userStateFolder()/backups.
[[nodiscard]] std::filesystem::path backupFolder();

struct Backup {
    std::filesystem::path path;
    std::chrono::system_clock::time_point made;
    std::string writer;  ///< what was about to write the mouse ("write", "set", "editor-apply", ...)
};

struct [[nodiscard]] BackupKept {
    files::FileResult file;      ///< why it could not be kept, when it could not
    std::filesystem::path path;  ///< the backup that holds the image
    bool reused = false;         ///< the newest backup held these bytes already: no new file
    explicit operator bool() const { return file.ok(); }
};

class BackupStore {
public:
    static constexpr std::size_t kKept = 30;

    explicit BackupStore(std::filesystem::path folder = backupFolder()) : folder_(std::move(folder)) {}

    /// Keeps `image` as the newest backup, made now by `writer` (letters, digits and '-'); removes the
    /// oldest beyond kKept. When the newest backup holds the same bytes, it stands for this one too.
    [[nodiscard]] BackupKept keep(const DeviceImage& image, std::string_view writer,
                                  std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

    /// The backups, newest first; files of other names in the folder are not backups and are left alone.
    [[nodiscard]] std::vector<Backup> list() const;

    /// The image of a backup; a file that is not 2048 bytes long is refused.
    [[nodiscard]] files::FileResult load(const Backup& backup, DeviceImage& image) const;

    [[nodiscard]] const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};

/// The file name of a backup made at `made` by `writer`: "20261213T105203.123Z-write.bin" (UTC).
[[nodiscard]] std::string backupFileName(std::chrono::system_clock::time_point made, std::string_view writer);
/// The time and writer in a backup's file name; nullopt for any other name.
[[nodiscard]] std::optional<Backup> parseBackupFileName(std::string_view name);
/// The time in UTC as ISO 8601 with milliseconds, "2026-12-13T10:52:03.123Z", for programs.
[[nodiscard]] std::string utcTimeText(std::chrono::system_clock::time_point time);
/// The time in the user's local time, "2026-12-13 11:52:03", for people.
[[nodiscard]] std::string localTimeText(std::chrono::system_clock::time_point time);

}  // namespace kqm::config
