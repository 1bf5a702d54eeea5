/*
 * Copies a file's prefix, up to the area's size, over a caller's byte area. readRawAreaFile
 * accepts any non-empty prefix and reports how many bytes landed, while loadRawArea accepts only a
 * full area and otherwise changes nothing.
 */
#include "macros/RawAreaFile.h"

#include <algorithm>
#include <vector>

namespace kqm::macros {

RawAreaRead readRawAreaFile(const std::filesystem::path& file, std::span<std::uint8_t> area) {
    std::vector<std::uint8_t> bytes;
    auto read = files::readFilePrefix(file, area.size(), bytes);
    if (!read) return {read, 0};
    // An empty file counts as a failure here, so a success always reports at least one byte.
    if (bytes.empty()) return {files::FileResult::failure(Failure::Failed, file.string() + ": empty file"), 0};
    std::copy(bytes.begin(), bytes.end(), area.begin());
    return {read, bytes.size()};
}

RawAreaLoad loadRawArea(const std::filesystem::path& file, std::span<std::uint8_t> area) {
    std::vector<std::uint8_t> bytes;
    if (auto read = files::readFilePrefix(file, area.size(), bytes); !read) {
        return RawAreaLoad::failure(RawAreaError::CannotRead, read.detail);
    }
    // Checked before the copy, so a short file leaves the area as it was and only reports its
    // size.
    if (bytes.size() < area.size()) return RawAreaLoad::failure(RawAreaError::TooShort, {}, {bytes.size()});
    std::copy(bytes.begin(), bytes.end(), area.begin());
    return RawAreaLoad::success({bytes.size()});
}

}  // namespace kqm::macros
