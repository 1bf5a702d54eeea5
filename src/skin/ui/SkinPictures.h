#pragma once
// The skin's pictures, found by name whatever the letter case ("BtnS_01", "L1_BackGround"). Picture
// controls remember the name they show in the property "picture", so the window and its tests can ask.
// On a high-density screen the controls show the pictures' 2x set (DenseSet.h); sizes are window pixels.

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <future>
#include <memory>
#include <span>

class QLabel;

namespace kqm::skin {

class SkinPictures {
public:
    /// The pictures built into the program, or those of a folder, for a screen of `deviceRatio` device
    /// pixels per window pixel (by default the highest of the application's screens).
    explicit SkinPictures(QString folder = {}, qreal deviceRatio = applicationRatio());
    ~SkinPictures();
    SkinPictures(const SkinPictures&) = delete;
    SkinPictures& operator=(const SkinPictures&) = delete;

    [[nodiscard]] static qreal applicationRatio();
    /// The device pixels per window pixel the pictures are made for.
    [[nodiscard]] qreal deviceRatio() const { return deviceRatio_; }

    [[nodiscard]] bool has(const QString& name) const;
    /// Whether the controls show the 2x picture of `name` (a high-density screen, and the skin has one).
    [[nodiscard]] bool showsTwiceSet(const QString& name) const { return pickFor(name).dense; }
    /// The picture as the screen shows it, or a null pixmap when the skin has none of that name: on a
    /// high-density screen its 2x picture fitted to the screen (device pixel ratio set) when the skin has
    /// one, else the picture itself.
    [[nodiscard]] QPixmap pixmap(const QString& name) const;
    /// The picture itself, one pixel per window pixel, for reading its colours or its shape (a transparent
    /// built-in picture is premultiplied).
    [[nodiscard]] QImage image(const QString& name) const;
    /// The picture's size in window pixels.
    [[nodiscard]] QSize size(const QString& name) const { return pixmap(name).deviceIndependentSize().toSize(); }
    /// The picture's size in window pixels from its header, without decoding it (an invalid size when there
    /// is none).
    [[nodiscard]] QSize headerSize(const QString& name) const;

    /// Starts decoding the pictures `names` on a thread of their own, while the window is being built, or
    /// takes them from the batch decoded before the toolkit started (PicturesAhead.h); pixmap() takes them
    /// from there. Only the large pictures of the first view are worth it. Until
    /// finishPreload(), show() gives such a picture's control its size and name and leaves the drawing.
    void preload(const QStringList& names);
    /// Waits for the preloaded pictures and puts them into the controls that still show them.
    void finishPreload();

    /// Shows picture `name` in `target`, sizes the control to it and records the name.
    void show(QLabel* target, const QString& name) const;

    /// The name a picture control shows ("" when none).
    [[nodiscard]] static QString shownName(const QLabel* target);

private:
    /// Where a picture's bytes are: built into the program, or a file of the folder.
    struct Source {
        std::span<const std::uint8_t> builtIn;
        QString path;
        [[nodiscard]] bool exists() const { return !builtIn.empty() || !path.isEmpty(); }
    };
    /// The source of a picture, whatever the letter case of `name`; one that does not exist when there is none.
    [[nodiscard]] Source sourceOf(const QString& name) const;
    /// What the screen shows for `name`: its 2x source (dense) on a high-density screen when there is one.
    struct Pick {
        Source source;
        bool dense = false;
    };
    [[nodiscard]] Pick pickFor(const QString& name) const;
    /// The file of a picture of the folder, whatever the letter case of `name`; empty when there is none.
    [[nodiscard]] QString pathOf(const QString& name) const;
    /// Decodes a picture: a built-in one that was decoded ahead is taken from there.
    [[nodiscard]] static QImage read(const QString& name, const Source& source);
    /// Decodes what the screen shows for `name`, a 2x picture fitted to the screen.
    [[nodiscard]] static QImage read(const QString& name, const Pick& pick, qreal deviceRatio);

    QString folder_;  ///< empty: the built-in pictures
    qreal deviceRatio_ = 1.0;
    mutable QHash<QString, QString> paths_;  // lower-case name -> file, as they are asked for
    mutable bool listed_ = false;            // paths_ holds every picture of the folder
    mutable QHash<QString, QPixmap> cache_;  // lower-case name -> picture
    /// Pictures still being decoded by preload(): lower-case name -> its slot in the decoder's results.
    mutable QHash<QString, std::size_t> pending_;
    std::shared_ptr<std::vector<QImage>> decoded_;
    mutable std::future<void> decoder_;
    /// Controls given a picture still being decoded.
    mutable std::vector<QPointer<QLabel>> waiting_;
};

}  // namespace kqm::skin
