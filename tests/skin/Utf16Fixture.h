#pragma once
// Building language table bytes for tests: UTF-16 LE with the byte order mark FF FE.

#include <cstdint>
#include <string_view>
#include <vector>

namespace kqm::skin::test {

inline std::vector<std::uint8_t> utf16Bytes(std::u16string_view text, bool withBom = true) {
    std::vector<std::uint8_t> out;
    if (withBom) out = {0xFF, 0xFE};
    for (const char16_t u : text) {
        out.push_back(static_cast<std::uint8_t>(u & 0xFF));
        out.push_back(static_cast<std::uint8_t>(u >> 8));
    }
    return out;
}

}  // namespace kqm::skin::test
