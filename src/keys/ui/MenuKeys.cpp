/*
 * Maps Qt key codes to menu moves through a fixed table, and works out which entry a move reaches
 * among a menu's entries.
 */
#include "keys/ui/MenuKeys.h"

#include <Qt>
#include <algorithm>
#include <array>

namespace kqm::keys::ui {
namespace {

struct KeyMove {
    int key;
    MenuMove move;
};

constexpr std::array<KeyMove, 10> kKeyMoves{{
    {Qt::Key_Up, MenuMove::Previous},
    {Qt::Key_Down, MenuMove::Next},
    {Qt::Key_Home, MenuMove::First},
    {Qt::Key_End, MenuMove::Last},
    {Qt::Key_Return, MenuMove::Choose},
    {Qt::Key_Enter, MenuMove::Choose},
    {Qt::Key_Space, MenuMove::Choose},
    {Qt::Key_Right, MenuMove::Open},
    {Qt::Key_Left, MenuMove::Back},
    {Qt::Key_Escape, MenuMove::Close},
}};

}  // namespace

MenuMove menuMoveOf(int key) {
    // The search is linear by key and the first match wins; each key appears once in the table.
    const auto it = std::ranges::find(kKeyMoves, key, &KeyMove::key);
    return it == kKeyMoves.end() ? MenuMove::None : it->move;
}

int steppedIndex(int current, int count, MenuMove move) {
    if (count <= 0) return -1;
    switch (move) {
        case MenuMove::First: return 0;
        case MenuMove::Last: return count - 1;
        // With no entry yet Next starts at 0; otherwise it wraps, e.g. count 5 and current 4 gives
        // 0.
        case MenuMove::Next: return current < 0 ? 0 : (current + 1) % count;
        // Previous from none gives the last entry; from 0 with count 5 it gives (0 + 5 - 1) % 5 =
        // 4.
        case MenuMove::Previous: return current < 0 ? count - 1 : (current + count - 1) % count;
        // Other moves keep current, clamped to the range, e.g. 7 with count 5 gives 4, and -3
        // gives -1.
        default: return std::clamp(current, -1, count - 1);
    }
}

}  // namespace kqm::keys::ui
