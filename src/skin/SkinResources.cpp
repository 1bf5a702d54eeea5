/*
 * Upper-cases the name so it matches the embedded files whatever its letter case.
 */
#include "skin/SkinResources.h"

#include "skin/AsciiText.h"

namespace kqm::skin {

std::span<const std::uint8_t> skinResource(std::string_view name) {
    return detail::embeddedSkinResource(toUpperAscii(name));
}

}  // namespace kqm::skin
