#include "config/EditorState.h"

#include <algorithm>

namespace kqm::config {

namespace {
template <std::size_t N>
void copyRegion(const DeviceImage& image, std::size_t offset, std::array<std::uint8_t, N>& into) {
    std::copy_n(image.begin() + static_cast<std::ptrdiff_t>(offset), N, into.begin());
}
}  // namespace

SectionRepairs takeImage(EditorState& state, const DeviceImage& image) {
    state.image = image;
    const auto repairs = state.dataBuf.loadFromImage(image);
    copyRegion(image, image::kMacroArea, state.macroAreaCopy);
    copyRegion(image, image::kFireMacroArea, state.fireAreaCopy);
    copyRegion(image, image::kReserved, state.reservedCopy);
    return repairs;
}

}  // namespace kqm::config

namespace kqm::config {

namespace {
constexpr char kHex[] = "0123456789ABCDEF";
std::size_t keyOffset(int profile, int button) {
    return (profile == 1 ? image::kOfficeKeys : image::kGameKeys) + 3 * static_cast<std::size_t>(button - 1);
}
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
}  // namespace

void codeListsFromDataBuf(EditorState& state) {
    for (int profile = 1; profile <= 2; ++profile) {
        auto& list = profile == 1 ? state.officeCodes : state.gameCodes;
        for (int button = 1; button <= static_cast<int>(image::kKeyCount); ++button) {
            std::string text;
            for (std::size_t i = 0; i < 3; ++i) {
                const std::uint8_t b = state.dataBuf.at(keyOffset(profile, button) + i);
                text += kHex[b >> 4];
                text += kHex[b & 0x0F];
            }
            list[static_cast<std::size_t>(button - 1)] = text;
        }
    }
}

bool assignCode(EditorState& state, int profile, int button, const std::string& code) {
    if ((profile != 1 && profile != 2) || button < 1 || button > static_cast<int>(image::kKeyCount) || code.size() != 6) return false;
    std::array<std::uint8_t, 3> bytes{};
    for (std::size_t i = 0; i < 3; ++i) {
        const int high = hexValue(code[2 * i]);
        const int low = hexValue(code[2 * i + 1]);
        if (high < 0 || low < 0) return false;
        bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    std::string upper;
    for (const auto b : bytes) {
        upper += kHex[b >> 4];
        upper += kHex[b & 0x0F];
    }
    (profile == 1 ? state.officeCodes : state.gameCodes)[static_cast<std::size_t>(button - 1)] = upper;
    for (std::size_t i = 0; i < 3; ++i) state.dataBuf.at(keyOffset(profile, button) + i) = bytes[i];
    return true;
}

}  // namespace kqm::config
