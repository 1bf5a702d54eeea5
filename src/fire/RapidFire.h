#pragma once
// The rapid-fire key ("Fire Key"): a small macro in the FireKey section (image 0x0F0, 11 bytes with its
// checksum) that clicks the left button n times with a pause of t x 8 ms. The editor changes only the
// repeat byte (0x0F2 = n - 1) and the pause byte (0x0F8 = t); the other bytes stay as read.

#include <cstdint>
#include <span>

namespace kqm::fire {

inline constexpr std::size_t kFireKeyCountByte = 0x0F2 - 0x0F0;
inline constexpr std::size_t kFireKeyIntervalByte = 0x0F8 - 0x0F0;
inline constexpr int kMinFireCount = 2;
inline constexpr int kMaxFireCount = 127;

/// The fire count the section holds (its repeat byte + 1).
[[nodiscard]] int fireCount(std::span<const std::uint8_t> fireKey);
/// The fire interval byte (0 .. 255).
[[nodiscard]] int fireInterval(std::span<const std::uint8_t> fireKey);

/// Stores count - 1 (the count kept within 2 .. 127) and refreshes the section checksum.
void setFireCount(std::span<std::uint8_t> fireKey, int count);
/// Stores the interval (kept within 0 .. 255) and refreshes the section checksum.
void setFireInterval(std::span<std::uint8_t> fireKey, int interval);

}  // namespace kqm::fire
