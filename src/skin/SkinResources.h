#pragma once
// The skin's built-in resources: language tables "LANG1".."LANG3", configuration "ORG" (and the layouts
// and pictures as they are added). Names are compared without regard to letter case.

#include <cstdint>
#include <span>
#include <string_view>

namespace kqm::skin {

/// The bytes of the named resource, or an empty span when there is none.
[[nodiscard]] std::span<const std::uint8_t> skinResource(std::string_view name);

namespace detail {
/// Generated lookup over the embedded files, which are registered under upper-case names.
[[nodiscard]] std::span<const std::uint8_t> embeddedSkinResource(std::string_view upperCaseName);
}  // namespace detail

}  // namespace kqm::skin
