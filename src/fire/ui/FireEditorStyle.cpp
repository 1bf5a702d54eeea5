/*
 * Builds the fire editor's two styles from one layout section, with group F for the lists and
 * group J overrides for the controls.
 */
#include "fire/ui/FireEditorStyle.h"

#include "skin/LayoutReader.h"
#include "skin/ui/LayoutColors.h"

namespace kqm::fire::ui {

FireEditorStyle FireEditorStyle::fromLayout(const skin::IniDocument& layout, std::string_view section,
                                            const QFont& family) {
    FireEditorStyle style;
    style.lists = macros::ui::MacroStyle::fromLayout(layout, section, family);
    // The controls start as a copy of the list style, so anything group J does not set keeps group
    // F's value.
    style.controls = style.lists;
    skin::LayoutReader reader(layout, section);
    style.controls.text = skin::toQColor(reader.color("Color_J"));
    style.controls.buttonText = skin::toQColor(reader.color("Color_J_Font"));
    style.controls.listBack = skin::toQColor(reader.color("Color_J_Back"));
    style.controls.border = skin::toQColor(reader.color("Color_J_Border"));
    const int size = reader.fontSize('J');
    // A size of 0 or less keeps group F's font size.
    if (size > 0) style.controls.font.setPointSize(size);
    return style;
}

}  // namespace kqm::fire::ui
