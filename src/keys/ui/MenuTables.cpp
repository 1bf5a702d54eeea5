/*
 * Holds the whole function menu as constexpr tables with static storage: seven panels, each with a
 * span over its entry array, and a table that maps a heading's tag to the panel or list it opens.
 * Row tops come from row(n), the first-row offset plus n row heights. menuPanel and submenuOfTag
 * are linear lookups into these tables. Entries that leave out role and hover take the
 * MenuEntrySpec defaults, Leaf and Highlight.
 */
#include "keys/ui/MenuTables.h"

#include <algorithm>
#include <array>

namespace kqm::keys::ui {
namespace {

// E.g. row(0) = 1, row(2) = 1 + 2 * 24 = 49, row(7) = 169.
constexpr int row(int n) { return kMenuFirstRowTop + n * kMenuRowHeight; }

using enum EntryRole;
using enum EntryHover;

// The two fire macro entries share row 7 and the same text key. Tag 0 on the Assembly and
// FireMacro entries has no submenu, so submenuOfTag(0) is empty. Tag 7 opens the LB_Name list and
// tag 13 the LB_Script list.
constexpr std::array<MenuEntrySpec, 9> kMain{{
    {"Key_Standard", 1, "Str201", row(0), Heading, Highlight, "ST_Standard"},
    {"Key_Special", 2, "Str202", row(1), Heading, Highlight, "ST_Special"},
    {"Key_Media", 3, "Str203", row(2), Heading, Highlight, "ST_Media"},
    {"Key_WWW", 4, "Str204", row(3), Heading, Highlight, "ST_WWW"},
    {"Key_MyPC", 5, "Str207", row(4), Heading, Highlight, "ST_MyPC"},
    {"Key_Assembly", 0, "Str205", row(5), Assembly, HidesSubmenus},
    {"Key_Macro", 7, "Str206", row(6), Heading, Highlight, "ST_Macro"},
    {"Key_FireMacro", 0, "Str208", row(7), FireMacro, HidesSubmenus},
    {"Key_TLFireMacro", 13, "Str208", row(7), Heading, Highlight, "ST_TLFireMacro"},
}};

// Tags 900 to 904 are leaves in Pnl_MseKey, which the Key_Standard heading (tag 1) opens.
constexpr std::array<MenuEntrySpec, 5> kMouseKeys{{
    {"Key_Left", 900, "Str210", row(0)},
    {"Key_Right", 901, "Str211", row(1)},
    {"Key_Middle", 902, "Str212", row(2)},
    {"Key_B4", 903, "Str213", row(3)},
    {"Key_B5", 904, "Str214", row(4)},
}};

// Key_CPIKey is the only heading in the panel. The leaf tags 1000 to 1006 do not follow row order,
// e.g. LEDMode 1006 sits in row 3.
constexpr std::array<MenuEntrySpec, 8> kSpecial{{
    {"Key_CPIKey", kCpiHeadingTag, "Str230", row(0), Heading, Highlight, "ST_CPIKey"},
    {"Key_Fire", 1000, "Str220", row(1), Leaf, HidesCpiMenu},
    {"Key_AIMKey", 1002, "Str222", row(2), Leaf, HidesCpiMenu},
    {"Key_LEDMode", 1006, "Str226", row(3), Leaf, HidesCpiMenu},
    {"Key_LEDSwitch", 1001, "Str221", row(4), Leaf, HidesCpiMenu},
    {"Key_KeyMode", 1005, "Str225", row(5), Leaf, HidesCpiMenu},
    {"Key_KeyOff", 1004, "Str224", row(6), Leaf, HidesCpiMenu},
    {"Key_FnFire", 1003, "Str223", row(7), Leaf, HidesCpiMenu},
}};

// Three rows at tops 1, 25 and 49.
constexpr std::array<MenuEntrySpec, 3> kCpi{{
    {"Key_CPI", 2000, "Str231", row(0)},
    {"Key_CPII", 2001, "Str232", row(1)},
    {"Key_CPID", 2002, "Str233", row(2)},
}};

constexpr std::array<MenuEntrySpec, 7> kMedia{{
    {"Key_PlayPause", 1300, "Str250", row(0)},
    {"Key_Stop", 1301, "Str251", row(1)},
    {"Key_PreviousTrack", 1302, "Str252", row(2)},
    {"Key_NextTrack", 1303, "Str253", row(3)},
    {"Key_VolumePlus", 1304, "Str254", row(4)},
    {"Key_VolumeMinus", 1305, "Str255", row(5)},
    {"Key_Mute", 1306, "Str256", row(6)},
}};

constexpr std::array<MenuEntrySpec, 7> kWww{{
    {"Key_WWWHome", 1400, "Str260", row(0)},
    {"Key_WWWSearch", 1401, "Str261", row(1)},
    {"Key_WWWBack", 1402, "Str262", row(2)},
    {"Key_WWWForward", 1403, "Str263", row(3)},
    {"Key_WWWStop", 1404, "Str264", row(4)},
    {"Key_WWWRefresh", 1405, "Str265", row(5)},
    {"Key_WWWFavorites", 1406, "Str266", row(6)},
}};

// E-Mail sits below the panel's visible area: the PC menu offers three functions.
constexpr std::array<MenuEntrySpec, 4> kMyPc{{
    {"Key_Computer", 1100, "Str240", row(0), Leaf, HidesCpiMenu},
    {"Key_Calculator", 1101, "Str241", row(1), Leaf, HidesCpiMenu},
    {"Key_Desktop", 1103, "Str243", row(2), Leaf, HidesCpiMenu},
    {"Key_EMail", 1102, "Str242", 173, Leaf, HidesCpiMenu},
}};

// kMenuGunRowHeight 194 equals row(7) + 24 + 1, enough for the eighth row; the short height 170
// stops just below row(7)'s top at 169. Only the main and special panels are marked hasGunRow.
constexpr std::array<MenuPanelSpec, 7> kPanels{{
    {"Pnl_Main", MenuWidthKey::Main, kMenuShortHeight, true, kMain},
    {"Pnl_MseKey", MenuWidthKey::Other, 122, false, kMouseKeys},
    {"Pnl_Special", MenuWidthKey::Special, kMenuShortHeight, true, kSpecial},
    {"Pnl_CPIKey", MenuWidthKey::Other, 74, false, kCpi},
    {"Pnl_Media", MenuWidthKey::Other, 170, false, kMedia},
    {"Pnl_WWW", MenuWidthKey::Other, 170, false, kWww},
    {"Pnl_MyPC", MenuWidthKey::Other, 74, false, kMyPc},
}};

struct SubmenuOfTag {
    int tag;
    std::string_view submenu;
};
// Tags 1 to 5 belong to main-menu headings, kCpiHeadingTag to the special panel's heading, and the
// last two open lists rather than panels.
constexpr std::array<SubmenuOfTag, 8> kSubmenus{{
    {1, "Pnl_MseKey"},
    {2, "Pnl_Special"},
    {3, "Pnl_Media"},
    {4, "Pnl_WWW"},
    {5, "Pnl_MyPC"},
    {kCpiHeadingTag, "Pnl_CPIKey"},
    {kMacroListTag, "LB_Name"},
    {kScriptListTag, "LB_Script"},
}};

}  // namespace

// The span views the static table, so it stays valid for the program's lifetime.
std::span<const MenuPanelSpec> menuPanels() { return kPanels; }

const MenuPanelSpec* menuPanel(std::string_view name) {
    const auto it = std::ranges::find(kPanels, name, &MenuPanelSpec::name);
    // The result points into the static table and is nullptr for an unknown name.
    return it == kPanels.end() ? nullptr : &*it;
}

std::string_view submenuOfTag(int tag) {
    const auto it = std::ranges::find(kSubmenus, tag, &SubmenuOfTag::tag);
    // An empty view for a tag without a submenu, e.g. 0 or a leaf tag such as 900.
    return it == kSubmenus.end() ? std::string_view{} : it->submenu;
}

}  // namespace kqm::keys::ui
