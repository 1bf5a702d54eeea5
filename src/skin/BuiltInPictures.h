#pragma once
// The skin's pictures, built into the program as PNG files ("L1_BackGround", "BtnS_01", ...), found by
// name whatever the letter case. Plain bytes: readable before the window's toolkit has started.

#include <cstdint>
#include <span>
#include <string_view>

namespace kqm::skin {

/// The PNG bytes of the built-in picture `name` (without ".png"), or an empty span when there is none.
[[nodiscard]] std::span<const std::uint8_t> builtInPicture(std::string_view name);

namespace detail {
/// Generated lookup over the embedded pictures, registered under their upper-case file names.
[[nodiscard]] std::span<const std::uint8_t> embeddedPicture(std::string_view upperCaseFileName);
}  // namespace detail

}  // namespace kqm::skin
