#include "fire/ui/FireStyle.h"

#include "skin/LayoutReader.h"

namespace kqm::fire::ui {
namespace {
QColor toColor(const skin::LayoutColor& c) { return {c.r, c.g, c.b}; }
}  // namespace

FireStyle FireStyle::fromLayout(const skin::IniDocument& layout, std::string_view section, const QFont& family) {
    skin::LayoutReader reader(layout, section);
    FireStyle style;
    style.text = toColor(reader.color("Color_J"));
    style.editText = toColor(reader.color("Color_J_Font"));
    style.editBack = toColor(reader.color("Color_J_Back"));
    style.border = toColor(reader.color("Color_J_Border"));
    style.font = family;
    const int size = reader.fontSize('J');
    style.font.setPointSize(size > 0 ? size : 10);
    return style;
}

QString FireStyle::editSheet(bool editable) const {
    return QStringLiteral(
               "QLineEdit { color: %1; background: %2; border: 1px solid %3; border-radius: 3px; padding: 0 3px; }")
        .arg((editable ? editText : greyText).name(), editBack.name(), border.name());
}

}  // namespace kqm::fire::ui
