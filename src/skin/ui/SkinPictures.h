#pragma once
// The skin's pictures, found by name whatever the letter case ("BtnS_01", "L1_BackGround"). Picture
// controls remember the name they show in the property "picture", so the window and its tests can ask.

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QString>

class QLabel;

namespace kqm::skin {

class SkinPictures {
public:
    /// Indexes the pictures under the resource folder (":/skin" by default).
    explicit SkinPictures(const QString& folder = QStringLiteral(":/skin"));

    [[nodiscard]] bool has(const QString& name) const;
    /// The picture, or a null pixmap when the skin has none of that name.
    [[nodiscard]] QPixmap pixmap(const QString& name) const;
    [[nodiscard]] QImage image(const QString& name) const;
    [[nodiscard]] QSize size(const QString& name) const { return pixmap(name).size(); }

    /// Shows picture `name` in `target`, sizes the control to it and records the name.
    void show(QLabel* target, const QString& name) const;

    /// The name a picture control shows ("" when none).
    [[nodiscard]] static QString shownName(const QLabel* target);

private:
    QHash<QString, QString> paths_;          // lower-case name -> resource path
    mutable QHash<QString, QPixmap> cache_;  // lower-case name -> picture
};

}  // namespace kqm::skin
