#include "config/ProfileFile.h"

#include <algorithm>
#include <vector>

namespace kqm::config {

ProfileLoadResult loadProfile(const std::filesystem::path& path, const DeviceImage& current) {
    std::vector<std::uint8_t> bytes;
    if (auto read = files::readFilePrefix(path, kImageSize, bytes); !read) {
        return ProfileLoadResult::failure(ProfileLoadError::CannotRead, std::move(read.detail));
    }
    return profileFromBytes(bytes, current);
}

ProfileLoadResult profileFromBytes(std::span<const std::uint8_t> bytes, const DeviceImage& current) {
    bytes = bytes.first(std::min(bytes.size(), kImageSize));
    // A file too short to hold the mark is not a profile: the mark must come from the file, never from
    // the image it would be merged into.
    if (bytes.size() <= image::kFileTypeMark || bytes[image::kFileTypeMark] != image::kFileTypeMarkValue) {
        return ProfileLoadResult::failure(ProfileLoadError::WrongType);
    }
    auto result = ProfileLoadResult::success({current});
    std::copy(bytes.begin(), bytes.end(), result.image.begin());
    return result;
}

files::FileResult saveProfile(const std::filesystem::path& path, const DeviceImage& image) {
    return files::writeFileAtomically(path, image);
}

}  // namespace kqm::config
