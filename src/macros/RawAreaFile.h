#pragma once
// Raw area files of the engineer page: a file whose first bytes are a macro area (1024 bytes) or a fire
// macro area (256 bytes), loaded straight into the editor's copy of that area and into the mouse.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "base/Result.h"
#include "files/FileIo.h"

namespace kqm::macros {

struct RawAreaRead {
    files::FileResult result;
    std::size_t bytesRead = 0;  ///< bytes copied over the start of the area; the rest kept its values
};

/// Copies the file's first area.size() bytes over the area; a short file leaves the rest as it was, a
/// file that cannot be read (or is empty) leaves the whole area.
[[nodiscard]] RawAreaRead readRawAreaFile(const std::filesystem::path& file, std::span<std::uint8_t> area);

enum class RawAreaError : std::uint8_t {
    None,
    CannotRead,  ///< `detail`: the system's reason
    TooShort,    ///< `fileSize`: the bytes the file holds
};

struct RawAreaSize {
    std::size_t fileSize = 0;  ///< the bytes read from the file (at most the area's size)
};
using RawAreaLoad = Result<RawAreaError, RawAreaSize>;

/// A whole area from the file's first area.size() bytes, for writing to the mouse: a file shorter than
/// the area (which would leave stale bytes behind its end) or one that cannot be read leaves the area as
/// it was.
[[nodiscard]] RawAreaLoad loadRawArea(const std::filesystem::path& file, std::span<std::uint8_t> area);

}  // namespace kqm::macros
