#pragma once
// Reading and atomically replacing the user's files (profiles, macro library, scripts, exports).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "base/Result.h"

namespace kqm::files {

/// Whether a file could be read or written; `detail` is the system's reason, for the user, when not.
using FileResult = Result<Failure>;

/// Reads at most `maxBytes` from the start of a regular file into `out` (resized to what was read). A
/// FIFO, device or folder at the path is refused at once, without waiting for it.
[[nodiscard]] FileResult readFilePrefix(const std::filesystem::path& path, std::size_t maxBytes,
                                        std::vector<std::uint8_t>& out);

/// Replaces `path` with `bytes` so that a failure never leaves a truncated or mixed file: the bytes go
/// into a temporary file in the same folder, are flushed to disk, and the temporary file is renamed
/// over the old one. On failure the old file is untouched and the reason is returned.
/// Only a regular file or a new path is replaced. A symbolic link (or a chain of them) is followed and
/// the file it names is replaced; the link stays. A device, FIFO, socket or folder is refused ("not a
/// regular file") without being opened, and so is a file without write permission: one with no write
/// bit for anyone is read-only for root too.
[[nodiscard]] FileResult writeFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace kqm::files
