/*
 * Checks the chosen mode's codes with the candidate code put in place of one button's code, and
 * reports whether any of them is then the left-button code.
 */
#include "keys/ui/LeftKeyRule.h"

namespace kqm::keys::ui {

bool keepsLeftKey(const config::EditorState& state, int profile, int button, std::string_view code) {
    const auto& codes = profile == 2 ? state.gameCodes : state.officeCodes;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const bool assigned = static_cast<int>(i) == button - 1;
        if ((assigned ? code : std::string_view(codes[i])) == kLeftKeyCode) return true;
    }
    return false;
}

}  // namespace kqm::keys::ui
