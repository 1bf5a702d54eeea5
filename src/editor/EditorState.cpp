/*
 * Moves the device image into the editor state and back out. takeImage copies the whole image,
 * lets DataBuf load and check its sections, and copies the macro, fire macro and (optionally)
 * reserved areas; codeListsFromDataBuf then rebuilds both button code lists from DataBuf's key
 * bytes. Edits change the code lists together with DataBuf, or change the area copies.
 * foldIntoImage writes DataBuf and the three copies back at their offsets, so edits reach the
 * image only through it.
 */
#include "editor/EditorState.h"

#include <algorithm>

#include "config/ParameterLayout.h"

namespace kqm::editor {

namespace {

// The offsets come from config::image, and offset + N must stay inside the image, since
// std::copy_n does not check.
template <std::size_t N>
void copyRegion(const config::DeviceImage& image, std::size_t offset, std::array<std::uint8_t, N>& into) {
    std::copy_n(image.begin() + static_cast<std::ptrdiff_t>(offset), N, into.begin());
}

template <std::size_t N>
void storeRegion(const std::array<std::uint8_t, N>& from, std::size_t offset, config::DeviceImage& image) {
    std::copy(from.begin(), from.end(), image.begin() + static_cast<std::ptrdiff_t>(offset));
}

}  // namespace

macros::MacroArea EditorState::macroSlots() const {
    macros::MacroArea slots;
    (void)slots.read(macroAreaCopy);  // a damaged content was cleared when the copy was taken
    return slots;
}

void EditorState::storeMacroSlots(const macros::MacroArea& slots) { slots.joinInto(macroAreaCopy); }

bool EditorState::assignCode(int keyMode, int button, const keys::KeyCode& code) {
    if ((keyMode != 1 && keyMode != 2) || button < 1 || button > static_cast<int>(config::image::kKeyCount))
        return false;
    // Button 1..9 maps to index 0..8. The same code's bytes go into DataBuf at the key's offset,
    // so the list and DataBuf stay in step.
    codes(keyMode)[static_cast<std::size_t>(button - 1)] = code;
    const std::size_t at = config::layout::keyCodeOffset(keyMode, button);
    for (std::size_t i = 0; i < code.bytes().size(); ++i) dataBuf.at(at + i) = code.bytes()[i];
    return true;
}

// The list is checked as it would stand after the assignment. If button 3 holds the only Left Key
// and another code is proposed for it, the result is false.
bool EditorState::keepsLeftKey(int keyMode, int button, const keys::KeyCode& code) const {
    const CodeList& list = codes(keyMode);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const bool assigned = static_cast<int>(i) == button - 1;
        if ((assigned ? code : list[i]) == keys::kLeftKey) return true;
    }
    return false;
}

config::SectionRepairs takeImage(EditorState& state, const config::DeviceImage& image, ReservedCopy reserved) {
    state.image = image;
    const auto repairs = state.dataBuf.loadFromImage(image);
    copyRegion(image, config::image::kMacroArea, state.macroAreaCopy);
    takeFireArea(state, std::span<const std::uint8_t, config::image::kFireMacroAreaSize>(
                            image.begin() + static_cast<std::ptrdiff_t>(config::image::kFireMacroArea),
                            config::image::kFireMacroAreaSize));
    // With Keep, reservedCopy stays as it was, so a later fold writes back the earlier reserved
    // bytes.
    if (reserved == ReservedCopy::Take) copyRegion(image, config::image::kReserved, state.reservedCopy);
    return repairs;
}

void takeFireArea(EditorState& state, std::span<const std::uint8_t, config::image::kFireMacroAreaSize> area) {
    std::copy(area.begin(), area.end(), state.fireAreaCopy.begin());
    // Record k starts at byte k * kFireRecordSize; with 24-byte records, record 3 starts at byte
    // 72. Bytes after the last record live only in fireAreaCopy.
    for (std::size_t k = 0; k < state.fireRecords.size(); ++k) {
        std::copy_n(area.begin() + static_cast<std::ptrdiff_t>(k * fire::kFireRecordSize), fire::kFireRecordSize,
                    state.fireRecords[k].begin());
    }
}

void codeListsFromDataBuf(EditorState& state) {
    for (int keyMode = 1; keyMode <= 2; ++keyMode) {
        CodeList& list = state.codes(keyMode);
        for (int button = 1; button <= static_cast<int>(list.size()); ++button) {
            const std::size_t at = config::layout::keyCodeOffset(keyMode, button);
            list[static_cast<std::size_t>(button - 1)] =
                keys::KeyCode(state.dataBuf.at(at), state.dataBuf.at(at + 1), state.dataBuf.at(at + 2));
        }
    }
}

// Only fireAreaCopy is folded, so edits to fireRecords reach the image only after they are copied
// back into fireAreaCopy.
void foldIntoImage(EditorState& state) {
    state.dataBuf.storeToImage(state.image);
    storeRegion(state.macroAreaCopy, config::image::kMacroArea, state.image);
    storeRegion(state.fireAreaCopy, config::image::kFireMacroArea, state.image);
    storeRegion(state.reservedCopy, config::image::kReserved, state.image);
}

}  // namespace kqm::editor
