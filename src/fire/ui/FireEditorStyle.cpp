#include "fire/ui/FireEditorStyle.h"

#include "skin/LayoutReader.h"

namespace kqm::fire::ui {
namespace {
QColor toColor(const skin::LayoutColor& c) { return {c.r, c.g, c.b}; }
}  // namespace

FireEditorStyle FireEditorStyle::fromLayout(const skin::IniDocument& layout, std::string_view section,
                                            const QFont& family) {
    FireEditorStyle style;
    style.lists = macros::ui::MacroStyle::fromLayout(layout, section, family);
    style.controls = style.lists;
    skin::LayoutReader reader(layout, section);
    style.controls.text = toColor(reader.color("Color_J"));
    style.controls.buttonText = toColor(reader.color("Color_J_Font"));
    style.controls.listBack = toColor(reader.color("Color_J_Back"));
    style.controls.border = toColor(reader.color("Color_J_Border"));
    const int size = reader.fontSize('J');
    if (size > 0) style.controls.font.setPointSize(size);
    return style;
}

}  // namespace kqm::fire::ui
