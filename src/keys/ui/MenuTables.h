#pragma once
// The function menu as data: its panels with their widths and heights, the entries of each panel with
// their tags, language keys and places, and which heading opens which submenu.

#include <span>
#include <string_view>

namespace kqm::keys::ui {

inline constexpr int kMenuRowHeight = 24;
inline constexpr int kMenuFirstRowTop = 1;
inline constexpr int kMenuMarkWidth = 22;
inline constexpr int kMenuMarkInset = 24;  ///< ">>" marks sit at panel width - 24
inline constexpr int kMenuEntryInset = 2;  ///< entries are panel width - 4 wide, 2 pixels from each edge
inline constexpr int kMenuShortHeight = 170;
inline constexpr int kMenuGunRowHeight = 194;  ///< main and special-key menus with their last row shown

/// The layout key that sets a panel's width.
enum class MenuWidthKey { Main, Special, Other };  // M_L_W, SP_L_W, O_L_W

enum class EntryRole {
    Heading,    ///< opens the submenu of its tag when the pointer enters
    Leaf,       ///< a fixed function: assigns the code of its tag
    Assembly,   ///< opens the key combination dialog
    FireMacro,  ///< opens the fire macro page (assignment pages)
};

/// What the pointer entering an entry hides first.
enum class EntryHover {
    Highlight,      ///< nothing
    HidesSubmenus,  ///< the other submenus and lists (combination and fire macro entries)
    HidesCpiMenu,   ///< the CPI key submenu (special-key and PC-function entries)
};

struct MenuEntrySpec {
    std::string_view control;  ///< "Key_Left"
    int tag;
    std::string_view textKey;  ///< "Str210"
    int top;                   ///< pixels from the panel's top
    EntryRole role = EntryRole::Leaf;
    EntryHover hover = EntryHover::Highlight;
    std::string_view mark{};  ///< ">>" label of a heading ("ST_Standard")
};

struct MenuPanelSpec {
    std::string_view name;  ///< "Pnl_Main"
    MenuWidthKey width;
    int height;
    bool hasGunRow;  ///< 194 pixels high on the game page (and the engineer page) when guns are offered
    std::span<const MenuEntrySpec> entries;
};

[[nodiscard]] std::span<const MenuPanelSpec> menuPanels();
[[nodiscard]] const MenuPanelSpec* menuPanel(std::string_view name);

/// The submenu a heading tag opens ("Pnl_MseKey" for 1, "LB_Name" for 7, "LB_Script" for 13); empty for
/// other tags.
[[nodiscard]] std::string_view submenuOfTag(int tag);

inline constexpr int kCpiHeadingTag = 6;
inline constexpr int kMacroListTag = 7;
inline constexpr int kScriptListTag = 13;

/// The entry shown in the main menu's last row for each opener.
inline constexpr std::string_view kFireMacroEntry = "Key_FireMacro";
inline constexpr std::string_view kTLFireMacroEntry = "Key_TLFireMacro";
inline constexpr std::string_view kTLFireMacroMark = "ST_TLFireMacro";

}  // namespace kqm::keys::ui
