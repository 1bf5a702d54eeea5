#pragma once
// The function menu's look from the layout's group G: text, background, border and the colours of the
// entry under the pointer, the text size and the three panel widths.

#include <QColor>
#include <QFont>
#include <string_view>

#include "keys/ui/MenuTables.h"
#include "skin/IniDocument.h"

namespace kqm::keys::ui {

struct MenuStyle {
    QColor text{230, 234, 238};
    QColor back{30, 34, 39};
    QColor border{58, 65, 74};
    QColor selectedText{11, 15, 18};
    QColor selectedBack{34, 195, 230};
    QFont font;
    int mainWidth = 176;      ///< M_L_W
    int specialWidth = 176;   ///< SP_L_W
    int otherWidth = 156;     ///< O_L_W
    int macroRowHeight = 20;  ///< MacroNameHeight

    [[nodiscard]] int width(MenuWidthKey key) const;

    /// Reads group G of layout section `section`; `family` is the language's font.
    [[nodiscard]] static MenuStyle fromLayout(const skin::IniDocument& layout, std::string_view section,
                                              const QFont& family);
};

}  // namespace kqm::keys::ui
