/*
 * Fills the editor state from an image and keeps the key code lists and DataBuf in step. takeImage
 * has to run before codeListsFromDataBuf, which reads the Profile bytes from DataBuf rather than
 * from the image. assignCode writes both the list entry and the three DataBuf bytes.
 */
#include "config/EditorState.h"

#include <algorithm>

#include "keys/KeyCode.h"

namespace kqm::config {

namespace {
// N comes from the target array, and each region the callers copy ends within the image:
// 0x100+1024 = 0x500, 0x500+256 = 0x600, 0x600+512 = 2048.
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
std::size_t keyOffset(int profile, int button) {
    // Three bytes per button: office button 9 sits at 0x058..0x05A, just before game button 1 at
    // 0x05B.
    return (profile == 1 ? image::kOfficeKeys : image::kGameKeys) + 3 * static_cast<std::size_t>(button - 1);
}
}  // namespace

void codeListsFromDataBuf(EditorState& state) {
    for (int profile = 1; profile <= 2; ++profile) {
        auto& list = profile == 1 ? state.officeCodes : state.gameCodes;
        for (int button = 1; button <= static_cast<int>(image::kKeyCount); ++button) {
            const std::size_t at = keyOffset(profile, button);
            const std::array<std::uint8_t, 3> bytes{state.dataBuf.at(at), state.dataBuf.at(at + 1), state.dataBuf.at(at + 2)};
            list[static_cast<std::size_t>(button - 1)] = keys::KeyCode::fromBytes(bytes).text();
        }
    }
}

bool assignCode(EditorState& state, int profile, int button, const std::string& code) {
    // Checked before parsing, so a bad profile or button leaves the state as it was.
    if ((profile != 1 && profile != 2) || button < 1 || button > static_cast<int>(image::kKeyCount)) return false;
    const auto parsed = keys::KeyCode::fromText(code);
    if (!parsed.ok()) return false;
    (profile == 1 ? state.officeCodes : state.gameCodes)[static_cast<std::size_t>(button - 1)] = parsed.code.text();
    const std::size_t at = keyOffset(profile, button);
    for (std::size_t i = 0; i < 3; ++i) state.dataBuf.at(at + i) = parsed.code.bytes()[i];
    return true;
}

}  // namespace kqm::config
