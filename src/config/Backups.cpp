/*
 * Names, lists, loads and keeps backup files of the mouse image in one folder. Each name carries
 * its UTC time to the millisecond and its writer, so parseBackupFileName reads back what
 * backupFileName made, and list() orders the files by that parsed time, newest first. keep()
 * depends on that order: it compares the image with the front entry to reuse it, picks a time
 * after it, writes through writeFileAtomically, then lists again and removes what lies beyond
 * kKept.
 */
#include "config/Backups.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <ctime>
#include <system_error>

#include "config/DataFolder.h"

namespace kqm::config {

namespace {

constexpr std::string_view kSuffix = ".bin";
/// "20261213T105203.123Z-": the time part of every backup's name.
constexpr std::size_t kTimeLength = 20;

// Only lower-case letters, digits and '-' pass; an empty word, or one with an upper-case letter or
// '_', makes the whole name count as no backup.
bool writerWord(std::string_view word) {
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    });
}

// from_chars alone would take a leading '-', so every character is also checked to be a digit:
// "-1" fails and "07" gives 7.
bool digits(std::string_view text, int& value) {
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && ptr == text.data() + text.size() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::filesystem::path backupFolder() { return userStateFolder() / "backups"; }

namespace {

/// `time` in UTC by a strftime format, followed by its milliseconds and "Z".
std::string utcText(std::chrono::system_clock::time_point time, const char* format) {
    using namespace std::chrono;
    // Flooring to whole seconds leaves a remainder of 0..999 ms even for times before the epoch.
    const auto seconds = floor<std::chrono::seconds>(time);
    const auto millis = duration_cast<milliseconds>(time - seconds).count();
    const std::time_t t = system_clock::to_time_t(seconds);
    std::tm utc{};
    ::gmtime_r(&t, &utc);
    std::array<char, 32> text{};
    const auto length = std::strftime(text.data(), text.size(), format, &utc);
    std::array<char, 8> ms{};
    std::snprintf(ms.data(), ms.size(), ".%03dZ", static_cast<int>(millis));
    return std::string(text.data(), length) + ms.data();
}

}  // namespace

std::string backupFileName(std::chrono::system_clock::time_point made, std::string_view writer) {
    return utcText(made, "%Y%m%dT%H%M%S") + "-" + std::string(writer) + std::string(kSuffix);
}

std::string utcTimeText(std::chrono::system_clock::time_point time) { return utcText(time, "%Y-%m-%dT%H:%M:%S"); }

std::optional<Backup> parseBackupFileName(std::string_view name) {
    // Names of 24 characters or fewer are refused here; a 25-character name still has an empty
    // writer and fails writerWord, so an accepted name has at least 26.
    if (name.size() <= kTimeLength + kSuffix.size() || !name.ends_with(kSuffix)) return std::nullopt;
    // Fixed positions: the date at 0..7, 'T' at 8, the time at 9..14, '.' at 15, the milliseconds
    // at 16..18, 'Z' at 19 and '-' at 20.
    if (name[8] != 'T' || name[15] != '.' || name[19] != 'Z' || name[20] != '-') return std::nullopt;
    std::tm utc{};
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millis = 0;
    if (!digits(name.substr(0, 4), year) || !digits(name.substr(4, 2), month) || !digits(name.substr(6, 2), day) ||
        !digits(name.substr(9, 2), hour) || !digits(name.substr(11, 2), minute) ||
        !digits(name.substr(13, 2), second) || !digits(name.substr(16, 3), millis))
        return std::nullopt;
    // The writer runs from index 21 to just before ".bin": in "20261213T105203.123Z-write.bin" (30
    // characters) it is the 5 characters "write".
    const auto writer = name.substr(kTimeLength + 1, name.size() - kTimeLength - 1 - kSuffix.size());
    if (!writerWord(writer) || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 ||
        second > 60)
        return std::nullopt;
    utc.tm_year = year - 1900;
    utc.tm_mon = month - 1;
    utc.tm_mday = day;
    utc.tm_hour = hour;
    utc.tm_min = minute;
    utc.tm_sec = second;
    // timegm reads the fields as UTC, undoing the gmtime_r in utcText, so a name from
    // backupFileName parses back to its time floored to the millisecond.
    const std::time_t t = ::timegm(&utc);
    Backup backup;
    backup.made = std::chrono::system_clock::from_time_t(t) + std::chrono::milliseconds(millis);
    backup.writer = std::string(writer);
    return backup;
}

std::string localTimeText(std::chrono::system_clock::time_point time) {
    const std::time_t t = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    ::localtime_r(&t, &local);
    std::array<char, 32> text{};
    const auto length = std::strftime(text.data(), text.size(), "%Y-%m-%d %H:%M:%S", &local);
    return {text.data(), length};
}

std::vector<Backup> BackupStore::list() const {
    std::vector<Backup> backups;
    std::error_code ec;
    // With the error_code form, a missing or unreadable folder gives an empty range instead of an
    // exception, so the list is then empty.
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
        auto backup = parseBackupFileName(entry.path().filename().string());
        // The name is checked first; an entry with a backup's name that is not a regular file,
        // such as a folder, is skipped.
        if (!backup || !entry.is_regular_file(ec)) continue;
        backup->path = entry.path();
        backups.push_back(std::move(*backup));
    }
    std::sort(backups.begin(), backups.end(),
              [](const Backup& a, const Backup& b) { return a.made != b.made ? a.made > b.made : a.path > b.path; });
    return backups;
}

files::FileResult BackupStore::load(const Backup& backup, DeviceImage& image) const {
    std::vector<std::uint8_t> bytes;
    // One byte more than an image is asked for, so an oversized file reads as 2049 bytes and is
    // refused instead of being cut to 2048.
    if (auto read = files::readFilePrefix(backup.path, kImageSize + 1, bytes); !read) return read;
    if (bytes.size() != kImageSize)
        return files::FileResult::failure(Failure::Failed, backup.path.string() + ": not a backup of the mouse (" +
                                                               std::to_string(bytes.size()) +
                                                               " bytes instead of 2048)");
    std::copy(bytes.begin(), bytes.end(), image.begin());
    return {};
}

BackupKept BackupStore::keep(const DeviceImage& image, std::string_view writer,
                             std::chrono::system_clock::time_point now) {
    BackupKept kept;
    const auto existing = list();
    if (!existing.empty()) {
        DeviceImage newest{};
        // A newest backup that cannot be read, or that differs, counts as no match, and a new file
        // is written.
        if (load(existing.front(), newest) && newest == image) {
            kept.path = existing.front().path;
            kept.reused = true;
            return kept;
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) {
        kept.file = files::FileResult::failure(Failure::Failed, folder_.string() + ": " + ec.message());
        return kept;
    }
    // The time orders the backups: one of the same millisecond (or a later one, from a clock set back)
    // makes this one a millisecond younger than the newest.
    auto made = std::chrono::time_point_cast<std::chrono::milliseconds>(now);
    // For example, a newest backup at 10:52:03.123 and a now of 10:52:03.100 give 10:52:03.124.
    if (!existing.empty() && existing.front().made >= made)
        made = std::chrono::time_point_cast<std::chrono::milliseconds>(existing.front().made) +
               std::chrono::milliseconds(1);
    kept.path = folder_ / backupFileName(made, writer.empty() ? "unknown" : writer);
    kept.file = files::writeFileAtomically(kept.path, image);
    if (!kept.file) return kept;
    // Only the newest are kept; a backup that cannot be removed stays, and costs nothing but room.
    const auto all = list();
    // The list is newest first and the file just written is at its front, so indices from kKept on
    // are the oldest: with 31 files only all[30] goes.
    for (std::size_t i = kKept; i < all.size(); ++i) std::filesystem::remove(all[i].path, ec);
    return kept;
}

}  // namespace kqm::config
