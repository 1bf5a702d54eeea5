#pragma once
// The fire macro editor's look: its lists and pop-up menu are the macro page's (layout group F), its
// captions and edit fields take the fire page's texts and field colours (group J).

#include <QFont>
#include <string_view>

#include "macros/ui/MacroStyle.h"
#include "skin/IniDocument.h"

namespace kqm::fire::ui {

struct FireEditorStyle {
    /// Group F: the record and event lists, the pop-up menu.
    macros::ui::MacroStyle lists;
    /// Group F with group J's text size and colour and its field colours (Color_J_Font, Color_J_Back,
    /// Color_J_Border): captions, buttons, edit fields and the insert panel.
    macros::ui::MacroStyle controls;

    /// Reads layout section `section`; `family` is the language's font.
    [[nodiscard]] static FireEditorStyle fromLayout(const skin::IniDocument& layout, std::string_view section,
                                                    const QFont& family);
};

}  // namespace kqm::fire::ui
