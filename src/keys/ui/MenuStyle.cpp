/*
 * Builds the menu style from one layout section. It starts from the struct defaults and lets each
 * key found in group G override them: the five colours, the point size and the three widths. The
 * row height falls back to 22 when it is less than 1.
 */
#include "keys/ui/MenuStyle.h"

#include "skin/LayoutReader.h"
#include "skin/ui/LayoutColors.h"

namespace kqm::keys::ui {

int MenuStyle::width(MenuWidthKey key) const {
    switch (key) {
        case MenuWidthKey::Main: return mainWidth;
        case MenuWidthKey::Special: return specialWidth;
        case MenuWidthKey::Other: return otherWidth;
    }
    // Reached only for a value outside the three enumerators, such as a cast integer.
    return otherWidth;
}

MenuStyle MenuStyle::fromLayout(const skin::IniDocument& layout, std::string_view section, const QFont& family) {
    skin::LayoutReader reader(layout, section);
    MenuStyle style;
    style.text = skin::toQColor(reader.color("Color_G"));
    style.back = skin::toQColor(reader.color("Color_G_Back"));
    style.border = skin::toQColor(reader.color("Color_G_Border"));
    style.selectedText = skin::toQColor(reader.color("Color_G_SF"));
    style.selectedBack = skin::toQColor(reader.color("Color_G_SP"));
    style.font = family;
    const int size = reader.fontSize('G');
    // A size of 0 or less keeps the point size of the language font.
    if (size > 0) style.font.setPointSize(size);
    // Each member's default is passed as the second argument, so a key that is not given leaves
    // the default in place.
    style.mainWidth = reader.value("M_L_W", style.mainWidth);
    style.specialWidth = reader.value("SP_L_W", style.specialWidth);
    style.otherWidth = reader.value("O_L_W", style.otherWidth);
    style.macroRowHeight = reader.value("MacroNameHeight", style.macroRowHeight);
    // E.g. MacroNameHeight=0 gives 22 rather than the default 20.
    if (style.macroRowHeight < 1) style.macroRowHeight = 22;
    return style;
}

}  // namespace kqm::keys::ui
