#include "skin/BuiltInPictures.h"

#include <string>

namespace kqm::skin {

std::span<const std::uint8_t> builtInPicture(std::string_view name) {
    std::string file;
    file.reserve(name.size() + 4);
    for (const char c : name) file.push_back((c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c);
    file += ".PNG";
    return detail::embeddedPicture(file);
}

}  // namespace kqm::skin
