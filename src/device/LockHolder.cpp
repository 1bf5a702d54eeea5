/*
 * Finds which process holds a flock on an open file. lockHolderOf reads the file's device and
 * inode with fstat, reads all of /proc/locks as text and hands it to flockHolderPid.
 * flockHolderPid walks the text line by line with nextWord and parses the numeric fields with
 * parseNumber and parseFileId. The process name comes from /proc/PID/comm, and describe turns the
 * holder into text.
 */
#include "device/LockHolder.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <charconv>
#include <fstream>
#include <sstream>

namespace kqm::device {

namespace {

// Splits off the next space-separated word and moves `line` past it, skipping leading spaces. A
// line of only spaces yields an empty word and is emptied. For "  FLOCK  ADVISORY" the word is
// "FLOCK" and the line becomes "  ADVISORY".
std::string_view nextWord(std::string_view& line) {
    const auto start = line.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        line = {};
        return {};
    }
    line.remove_prefix(start);
    const auto end = line.find(' ');
    const auto word = line.substr(0, end);
    line.remove_prefix(end == std::string_view::npos ? line.size() : end);
    return word;
}

// Succeeds only when the whole text is a number in `base`. An empty text, a trailing character or
// a value out of range for T fails.
template <typename T>
bool parseNumber(std::string_view text, T& value, int base = 10) {
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, base);
    return ec == std::errc() && ptr == end;
}

/// "08:02:1234" → device and inode (major and minor in hex, the inode in decimal).
bool parseFileId(std::string_view text, LockedFile& file) {
    const auto first = text.find(':');
    const auto second = text.find(':', first == std::string_view::npos ? first : first + 1);
    if (first == std::string_view::npos || second == std::string_view::npos) return false;
    return parseNumber(text.substr(0, first), file.major, 16) &&
           parseNumber(text.substr(first + 1, second - first - 1), file.minor, 16) &&
           parseNumber(text.substr(second + 1), file.inode);
}

}  // namespace

std::optional<long> flockHolderPid(std::string_view procLocks, const LockedFile& file) {
    // Lines look like "3: FLOCK  ADVISORY  WRITE 4321 00:05:1234 0 EOF"; a waiter's line has "->"
    // after the number and is skipped.
    while (!procLocks.empty()) {
        const auto eol = procLocks.find('\n');
        std::string_view line = procLocks.substr(0, eol);
        // Without a final newline the last line takes the rest of the text, so the loop ends after
        // it.
        procLocks.remove_prefix(eol == std::string_view::npos ? procLocks.size() : eol + 1);
        (void)nextWord(line);  // "3:"
        if (nextWord(line) != "FLOCK") continue;
        (void)nextWord(line);  // ADVISORY
        (void)nextWord(line);  // WRITE / READ
        long pid = 0;
        LockedFile listed;
        if (!parseNumber(nextWord(line), pid) || !parseFileId(nextWord(line), listed)) continue;
        // The first flock line naming the same device and inode with a positive pid gives the
        // answer.
        if (listed.major == file.major && listed.minor == file.minor && listed.inode == file.inode && pid > 0)
            return pid;
    }
    return std::nullopt;
}

LockHolder lockHolderOf(int fd) {
    LockHolder holder;
    struct stat st {};
    if (::fstat(fd, &st) != 0) return holder;
    std::ifstream locks("/proc/locks");
    if (!locks) return holder;
    std::ostringstream text;
    text << locks.rdbuf();
    const auto pid = flockHolderPid(
        text.str(), {::major(st.st_dev), ::minor(st.st_dev), static_cast<unsigned long long>(st.st_ino)});
    if (!pid) return holder;
    holder.pid = *pid;
    // When comm cannot be read, program stays empty and describe gives only the process number.
    std::ifstream comm("/proc/" + std::to_string(*pid) + "/comm");
    std::getline(comm, holder.program);
    return holder;
}

std::string describe(const LockHolder& holder) {
    if (holder.pid == 0) return {};
    const std::string process = "process " + std::to_string(holder.pid);
    return holder.program.empty() ? process : holder.program + ", " + process;
}

}  // namespace kqm::device
