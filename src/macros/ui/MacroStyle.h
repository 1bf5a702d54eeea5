#pragma once
// The macro page's look from the layout's group F: text colour and size, the lists' background and the
// edit fields' border, the text buttons' colours and the height of a list row.

#include <QColor>
#include <QFont>
#include <string_view>

#include "skin/IniDocument.h"

namespace kqm::macros::ui {

struct MacroStyle {
    QColor text{230, 234, 238};        ///< Color_F: captions of the page
    QColor listBack{18, 20, 23};       ///< Color_F_LBack: the lists and the insert-kind list
    QColor border{58, 65, 74};         ///< Color_F_LBorder: the edit fields' border
    QColor buttonText{230, 234, 238};  ///< Color_F_Font: text buttons and edit fields
    QColor buttonBack{42, 47, 54};     ///< Color_F_Back
    QColor selectedBack{24, 102, 120};
    QColor greyText{0x72, 0x71, 0x71};  ///< a read-only pause field
    QFont font;
    /// The lists' rows: macro names mix Chinese and Latin letters, so one face that has both draws them
    /// (the language font's first Chinese family first), in one weight.
    QFont listFont;
    int rowHeight = 20;  ///< MacroNameHeight

    /// Reads group F of layout section `section`; `family` is the language's font.
    [[nodiscard]] static MacroStyle fromLayout(const skin::IniDocument& layout, std::string_view section,
                                               const QFont& family);
    /// The style sheet of an edit field: editable, or read-only and grey.
    [[nodiscard]] QString editSheet(bool editable) const;
    /// The style sheet of a text button of the page's pop-up menus.
    [[nodiscard]] QString textButtonSheet() const;
};

}  // namespace kqm::macros::ui
