/*
 * Loads a whole device image into EditorState: the raw image, the section-checked DataBuf whose
 * repairs are returned, and fixed-size copies of three regions.
 */
#include "app/EditorState.h"

#include <algorithm>

namespace kqm::app {

namespace {
// Copies exactly N bytes starting at offset; offset + N must lie inside the image.
template <std::size_t N>
void copyRegion(const config::DeviceImage& image, std::size_t offset, std::array<std::uint8_t, N>& into) {
    std::copy_n(image.begin() + static_cast<std::ptrdiff_t>(offset), N, into.begin());
}
}  // namespace

config::SectionRepairs takeImage(EditorState& state, const config::DeviceImage& image) {
    state.image = image;
    const auto repairs = state.dataBuf.loadFromImage(image);
    copyRegion(image, config::image::kMacroArea, state.macroAreaCopy);
    copyRegion(image, config::image::kFireMacroArea, state.fireAreaCopy);
    copyRegion(image, config::image::kReserved, state.reservedCopy);
    return repairs;
}

}  // namespace kqm::app
