#pragma once
// The display name of a stored HID keyboard usage: what a button label or a macro event line shows for
// the key the mouse sends. Usages without a key (0x00..0x03, gaps of the keyboard page) have an empty name.

#include <cstdint>
#include <string_view>

namespace kqm::keys {

[[nodiscard]] std::string_view usageName(std::uint8_t usage);

}  // namespace kqm::keys
