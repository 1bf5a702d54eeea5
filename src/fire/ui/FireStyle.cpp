/*
 * Reads the fire page's group J colours and text size from the layout into a FireStyle, and turns
 * the edit colours into a QLineEdit style sheet.
 */
#include "fire/ui/FireStyle.h"

#include "skin/LayoutReader.h"
#include "skin/ui/LayoutColors.h"

namespace kqm::fire::ui {

FireStyle FireStyle::fromLayout(const skin::IniDocument& layout, std::string_view section, const QFont& family) {
    skin::LayoutReader reader(layout, section);
    FireStyle style;
    // Only these four colours and the point size come from the layout; greyText and unitText keep
    // their defaults.
    style.text = skin::toQColor(reader.color("Color_J"));
    style.editText = skin::toQColor(reader.color("Color_J_Font"));
    style.editBack = skin::toQColor(reader.color("Color_J_Back"));
    style.border = skin::toQColor(reader.color("Color_J_Border"));
    style.font = family;
    style.font.setPointSize(reader.pointSize('J'));
    return style;
}

QString FireStyle::editSheet(bool editable) const {
    return QStringLiteral(
               "QLineEdit { color: %1; background: %2; border: 1px solid %3; border-radius: 3px; padding: 0 3px; }")
        .arg((editable ? editText : greyText).name(), editBack.name(), border.name());
}

}  // namespace kqm::fire::ui
