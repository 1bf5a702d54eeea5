#pragma once
// Profile files: the whole configuration memory, byte for byte, in a file of 2048 bytes.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "base/Result.h"
#include "config/DeviceImage.h"
#include "files/FileIo.h"

namespace kqm::config {

enum class ProfileLoadError {
    None,
    CannotRead,  ///< the file could not be opened or read; `detail` says why
    WrongType,   ///< byte 0x07F is not 0x98 (or the file ends before it)
};

struct LoadedProfile {
    DeviceImage image{};  ///< when loaded: the profile over the image it was given
};
using ProfileLoadResult = Result<ProfileLoadError, LoadedProfile>;

/// Reads the first 2048 bytes of a profile over a copy of `current`: a shorter file leaves the rest of
/// the copy as it was. The file must itself hold the mark 0x98 at 0x07F.
[[nodiscard]] ProfileLoadResult loadProfile(const std::filesystem::path& path, const DeviceImage& current);

/// The same for a profile's bytes already read (standard input): at most the first 2048 are used.
[[nodiscard]] ProfileLoadResult profileFromBytes(std::span<const std::uint8_t> bytes, const DeviceImage& current);

/// Writes the 2048 bytes of `image` atomically.
[[nodiscard]] files::FileResult saveProfile(const std::filesystem::path& path, const DeviceImage& image);

}  // namespace kqm::config
