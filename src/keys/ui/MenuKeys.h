#pragma once
// What a key does in the function menu, the same in its panels and its lists: Up and Down move within
// the menu and wrap around at its ends, Home and End go to its first and last entry, Enter and Space
// choose an entry or open the submenu of a heading, Right opens a heading's submenu, Left goes back to
// the heading that opened a submenu, Escape goes back too and closes the menu from its top.

namespace kqm::keys::ui {

enum class MenuMove {
    None,      ///< not a key of the menu
    Previous,  ///< Up
    Next,      ///< Down
    First,     ///< Home
    Last,      ///< End
    Choose,    ///< Enter, Return, Space: choose an entry, open a heading
    Open,      ///< Right: open a heading, nothing on an entry
    Back,      ///< Left: to the heading of a submenu, nothing on the top menu
    Close,     ///< Escape: to the heading of a submenu, the top menu closes
};

/// The move of a key (Qt::Key); None for every other key.
[[nodiscard]] MenuMove menuMoveOf(int key);

/// The entry a move within the menu reaches from `current` (0 .. count - 1, or -1 for none yet) among
/// `count` entries; -1 when there are none. Previous and Next wrap around; other moves keep `current`.
[[nodiscard]] int steppedIndex(int current, int count, MenuMove move);

}  // namespace kqm::keys::ui
