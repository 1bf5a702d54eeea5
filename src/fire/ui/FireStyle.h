#pragma once
// The fire page's look from the layout's group J: the texts' colour and size, and the edit fields' text,
// background and border.

#include <QColor>
#include <QFont>
#include <QString>
#include <string_view>

#include "skin/IniDocument.h"

namespace kqm::fire::ui {

struct FireStyle {
    QColor text{230, 234, 238};      ///< Color_J: the page's captions
    QColor editText{230, 234, 238};  ///< Color_J_Font
    QColor editBack{18, 20, 23};     ///< Color_J_Back
    QColor border{58, 65, 74};       ///< Color_J_Border
    QColor greyText{0x72, 0x71, 0x71};
    QColor unitText{0x8E, 0x98, 0xA3};  ///< a field's unit, as muted as the page's column titles
    QFont font;

    /// Reads group J of layout section `section`; `family` is the language's font.
    [[nodiscard]] static FireStyle fromLayout(const skin::IniDocument& layout, std::string_view section,
                                              const QFont& family);
    /// The style sheet of an edit field: editable, or read-only and grey.
    [[nodiscard]] QString editSheet(bool editable) const;
};

}  // namespace kqm::fire::ui
