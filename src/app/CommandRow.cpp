#include "app/CommandRow.h"

#include <QLabel>
#include <QWidget>

#include "skin/ui/SkinLabel.h"

namespace kqm::app {

const FamilyPictures& picturesOf(Family family) {
    for (const auto& f : kFamilies) {
        if (f.family == family) return f;
    }
    return kFamilies.front();
}

const RowButton* rowButton(const QString& stem) {
    for (const auto& b : kRowButtons) {
        if (stem == QLatin1String(b.stem)) return &b;
    }
    return nullptr;
}

QString labelName(const char* stem, int copy) { return QStringLiteral("Btn_%1_%2").arg(QLatin1String(stem)).arg(copy); }
QString pictureName(const char* stem, int copy) {
    return QStringLiteral("Img_%1_%2").arg(QLatin1String(stem)).arg(copy);
}

QString stemOfLabel(const QString& name) {
    if (!name.startsWith(QLatin1String("Btn_")) || name.size() < 7 || name.at(name.size() - 2) != QLatin1Char('_'))
        return {};
    return name.mid(4, name.size() - 6);
}

void buildCommandRow(QWidget* page, int copy) {
    for (const auto& button : kRowButtons) {
        auto* picture = new QLabel(page);
        picture->setObjectName(pictureName(button.stem, copy));
        auto* caption = new skin::SkinLabel(page);
        caption->setObjectName(labelName(button.stem, copy));
    }
}

}  // namespace kqm::app
