/*
 * Finds a family's pictures and forms a button's object names: pictureName("Apply", 2) gives
 * "Img_Apply_2".
 */
#include "app/CommandRow.h"

namespace kqm::app {

const FamilyPictures& picturesOf(Family family) {
    for (const auto& f : kFamilies) {
        if (f.family == family) return f;
    }
    // Each Family value has an entry; only a value outside the enum falls back to Command.
    return kFamilies.front();
}

QString labelName(const char* stem, int copy) { return QStringLiteral("Btn_%1_%2").arg(QLatin1String(stem)).arg(copy); }
QString pictureName(const char* stem, int copy) {
    return QStringLiteral("Img_%1_%2").arg(QLatin1String(stem)).arg(copy);
}

}  // namespace kqm::app
