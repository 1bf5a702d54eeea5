#pragma once
// One Left Key must remain in each key mode: a fixed function chosen for a button stands only when the
// mode's nine codes still hold the left button afterwards. Plain C++.

#include <string>

#include "config/EditorState.h"

namespace kqm::keys::ui {

inline constexpr std::string_view kLeftKeyCode = "010100";

/// True when key mode `profile` (1 office, 2 game) keeps a Left Key with `code` on button `button` (1..9),
/// hidden buttons included.
[[nodiscard]] bool keepsLeftKey(const config::EditorState& state, int profile, int button, std::string_view code);

}  // namespace kqm::keys::ui
