#include "skin/ui/SkinPictures.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QVariant>

namespace kqm::skin {

SkinPictures::SkinPictures(const QString& folder) {
    const QDir dir(folder);
    for (const QFileInfo& file : dir.entryInfoList({QStringLiteral("*.png")}, QDir::Files)) {
        paths_.insert(file.completeBaseName().toLower(), file.filePath());
    }
}

bool SkinPictures::has(const QString& name) const { return paths_.contains(name.toLower()); }

QPixmap SkinPictures::pixmap(const QString& name) const {
    const QString key = name.toLower();
    if (const auto cached = cache_.constFind(key); cached != cache_.constEnd()) return *cached;
    const auto path = paths_.constFind(key);
    if (path == paths_.constEnd()) return {};
    QPixmap picture(*path);
    cache_.insert(key, picture);
    return picture;
}

QImage SkinPictures::image(const QString& name) const { return pixmap(name).toImage(); }

void SkinPictures::show(QLabel* target, const QString& name) const {
    if (target == nullptr) return;
    const QPixmap picture = pixmap(name);
    target->setPixmap(picture);
    if (!picture.isNull()) target->resize(picture.size());
    target->setProperty("picture", name);
}

QString SkinPictures::shownName(const QLabel* target) {
    return target != nullptr ? target->property("picture").toString() : QString();
}

}  // namespace kqm::skin
