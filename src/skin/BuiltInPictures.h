#pragma once
// The skin's pictures, built into the program packed (PackedPicture.h: premultiplied pixels compressed
// with zstd, made from the PNG files of resources/skin when the program is built) and found by name
// whatever the letter case ("L1_BackGround", "BtnS_01", "BtnS_01@2x"). Plain bytes: readable before the
// window's toolkit has started.

#include <cstdint>
#include <span>
#include <string_view>

namespace kqm::skin {

/// The packed bytes of the built-in picture `name` (without ".png"), or an empty span when there is none.
[[nodiscard]] std::span<const std::uint8_t> builtInPicture(std::string_view name);

namespace detail {
/// Generated lookup over the embedded pictures, registered under their upper-case names.
[[nodiscard]] std::span<const std::uint8_t> embeddedPicture(std::string_view upperCaseName);
}  // namespace detail

}  // namespace kqm::skin
