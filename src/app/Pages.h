#pragma once
// The pages of the main window, their containers, hidden radio buttons and page pictures.

#include <array>

#include "shell/ui/EditorShell.h"

namespace kqm::app {

using Page = shell::ui::PageId;

struct PageInfo {
    Page page;
    const char* buttonStem;  ///< the page button of the command row ("Main" -> Btn_Main_1..4)
    const char* radio;       ///< hidden radio button holding the choice
    int container;           ///< gbPage1..gbPage6
    int backPicture;         ///< "L<n>_Back<k>" shown in Img_P<container>; 0 for none
};

inline constexpr std::array<PageInfo, 6> kPages{{
    {Page::Office, "Main", "rb_1", 1, 1},
    {Page::Game, "Second", "rb_2", 1, 1},
    {Page::Advanced, "Adv", "rb_4", 2, 2},
    {Page::Light, "Breath", "rb_5", 3, 3},
    {Page::Macro, "Macro", "rb_6", 4, 4},
    {Page::Engineer, "Engineer", "rb_7", 6, 0},
}};

[[nodiscard]] constexpr const PageInfo& pageInfo(Page page) { return kPages[static_cast<int>(page)]; }

inline constexpr int kContainers = 6;
inline constexpr int kEngineerWidth = 1076;
inline constexpr int kEngineerHeight = 640;

}  // namespace kqm::app
