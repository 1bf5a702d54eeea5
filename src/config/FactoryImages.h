#pragma once
// The three factory images the mouse ships with, and the built-in default set.

#include <array>
#include <cstdint>

#include "config/DeviceImage.h"
#include "device/StoredIds.h"

namespace kqm::config {

inline constexpr int kFactoryImageCount = 3;

/// Factory image n (1..3), built anew on every call. Throws std::out_of_range for other n.
[[nodiscard]] DeviceImage factoryImage(int n);

using device::StoredIds;

/// The vendor and product id bytes a mouse must hold at 0x036/0x037 to be accepted (from factory image 1).
[[nodiscard]] StoredIds expectedIds();

/// `current` with the built-in defaults restored: every parameter section, an empty macro area and ten
/// zero fire macro records. Bytes outside the sections, the 16 bytes after the fire macro records and the
/// reserved area keep their values.
[[nodiscard]] DeviceImage withBuiltInDefaults(const DeviceImage& current);

}  // namespace kqm::config
