/*
 * Upper-cases the name so that the embedded lookup finds a picture whatever its letter case.
 */
#include "skin/BuiltInPictures.h"

#include "skin/AsciiText.h"

namespace kqm::skin {

std::span<const std::uint8_t> builtInPicture(std::string_view name) {
    return detail::embeddedPicture(toUpperAscii(name));
}

}  // namespace kqm::skin
