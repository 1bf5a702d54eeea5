/*
 * Moves a damaged file aside under a name stamped with the local time, so a fresh file can be
 * written at its old path. When that name is taken, numbered suffixes are tried in turn, and an
 * existing file is never replaced.
 */
#include "config/KeptAside.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <fcntl.h>

namespace kqm::config {

std::filesystem::path keptAsideName(const std::filesystem::path& file, std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    (void)localtime_r(&seconds, &local);
    char stamp[32] = {};
    (void)std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path aside = file;
    // `+=` appends to the whole file name and keeps its extension, so "a.cfg" becomes
    // "a.cfg.broken-<stamp>".
    aside += std::string(".broken-") + stamp;
    return aside;
}

KeptAside keepAside(const std::filesystem::path& file) {
    const std::filesystem::path base = keptAsideName(file, std::chrono::system_clock::now());
    constexpr int kTries = 100;
    for (int n = 1; n <= kTries; ++n) {
        std::filesystem::path target = base;
        // The first try uses the bare name. Tries 2..100 add "-2" up to "-100".
        if (n > 1) target += "-" + std::to_string(n);
        // Never over another file: an earlier copy kept aside in the same second stays.
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
            return KeptAside::success({target});
        // Only a taken name moves on to the next suffix.
        if (errno == EEXIST) continue;
        // Any other rename error ends the attempt at once, and the file stays where it was.
        return KeptAside::failure(Failure::Failed, file.string() + ": " + std::strerror(errno), {file});
    }
    // Reached only when all 100 names exist.
    return KeptAside::failure(Failure::Failed, base.string() + ": every name is taken", {file});
}

}  // namespace kqm::config
