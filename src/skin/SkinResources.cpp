#include "skin/SkinResources.h"

#include <algorithm>
#include <string>

namespace kqm::skin {

std::span<const std::uint8_t> skinResource(std::string_view name) {
    std::string upper(name);
    std::ranges::transform(upper, upper.begin(),
                           [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; });
    return detail::embeddedSkinResource(upper);
}

}  // namespace kqm::skin
