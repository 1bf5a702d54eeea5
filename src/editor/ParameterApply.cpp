#include "editor/ParameterApply.h"

#include <algorithm>

namespace kqm::editor {

config::Parameters readParameters(EditorState& state) {
    config::Parameters parameters = config::decode(state.dataBuf);
    if (parameters.aimLevel) state.aimLevel = *parameters.aimLevel;
    return parameters;
}

void rewriteAimKeys(EditorState& state) {
    const keys::KeyCode aimCode(keys::function_type::AimKey,
                                static_cast<std::uint8_t>(std::clamp(state.aimLevel, 0, 0xFF)), 0x00);
    for (int keyMode = 1; keyMode <= 2; ++keyMode) {
        const CodeList& codes = state.codes(keyMode);
        for (std::size_t button = 0; button < codes.size(); ++button) {
            // An AIM key code is named the AIM key in every language, whatever its level.
            if (codes[button].type() != keys::function_type::AimKey) continue;
            (void)state.assignCode(keyMode, static_cast<int>(button) + 1, aimCode);  // key mode and button exist
        }
    }
}

void applyParameters(EditorState& state) {
    config::apply(state.parameters, state.dataBuf);
    rewriteAimKeys(state);
    foldIntoImage(state);
}

}  // namespace kqm::editor
