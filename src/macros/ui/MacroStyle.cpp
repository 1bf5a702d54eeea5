/*
 * Builds the macro page's MacroStyle from a layout section's group F and turns that style into Qt
 * style sheets. fromLayout reads five colours, the point size and the row height through a
 * LayoutReader. The list font is the given font with its first Chinese-writing family moved to the
 * front. editSheet and textButtonSheet fill colour names into fixed sheet templates.
 */
#include "macros/ui/MacroStyle.h"

#include <QFontDatabase>
#include <QStringList>
#include <algorithm>

#include "skin/LayoutReader.h"
#include "skin/ui/LayoutColors.h"

namespace kqm::macros::ui {
namespace {
bool writesChinese(const QString& family) {
    const auto systems = QFontDatabase::writingSystems(family);
    // A family counts as Chinese when it lists either the Simplified or the Traditional Chinese
    // writing system.
    return systems.contains(QFontDatabase::SimplifiedChinese) || systems.contains(QFontDatabase::TraditionalChinese);
}

/// `font` with the first of its families that has Chinese letters moved to the front (where it has one).
QFont withChineseFaceFirst(const QFont& font) {
    QStringList families = font.families();
    const auto chinese = std::find_if(families.begin(), families.end(), writesChinese);
    // With no Chinese family, the font is returned unchanged.
    if (chinese == families.end()) return font;
    // For example, families {A, B, C} with only B writing Chinese become {B, A, C}.
    families.move(static_cast<qsizetype>(chinese - families.begin()), 0);
    QFont first = font;
    first.setFamilies(families);
    return first;
}
}  // namespace

MacroStyle MacroStyle::fromLayout(const skin::IniDocument& layout, std::string_view section, const QFont& family) {
    skin::LayoutReader reader(layout, section);
    MacroStyle style;
    style.text = skin::toQColor(reader.color("Color_F"));
    style.listBack = skin::toQColor(reader.color("Color_F_LBack"));
    style.border = skin::toQColor(reader.color("Color_F_LBorder"));
    style.buttonText = skin::toQColor(reader.color("Color_F_Font"));
    style.buttonBack = skin::toQColor(reader.color("Color_F_Back"));
    style.font = family;
    style.font.setPointSize(reader.pointSize('F'));
    style.listFont = withChineseFaceFirst(style.font);
    // The current 20 is handed over as the value to use when the key gives none.
    style.rowHeight = reader.value("MacroNameHeight", style.rowHeight);
    // A height below 1, such as 0 or a negative number, falls back to 20.
    if (style.rowHeight < 1) style.rowHeight = 20;
    return style;
}

QString MacroStyle::editSheet(bool editable) const {
    return QStringLiteral(
               "QLineEdit { color: %1; background: %2; border: 1px solid %3; border-radius: 3px; "
               "padding: 0 3px; } QLineEdit:disabled { color: %4; }")
        .arg((editable ? buttonText : greyText).name(), listBack.name(), border.name(), greyText.name());
}

QString MacroStyle::textButtonSheet() const {
    return QStringLiteral(
               "QPushButton { color: %1; background: %2; border: none; text-align: left; padding: 0 10px; }"
               " QPushButton:hover, QPushButton:focus { color: white; background: palette(highlight); }"
               " QPushButton:focus { border: 1px dotted white; }"
               " QPushButton:disabled { color: %3; }")
        .arg(buttonText.name(), buttonBack.name(), greyText.name());
}

}  // namespace kqm::macros::ui
