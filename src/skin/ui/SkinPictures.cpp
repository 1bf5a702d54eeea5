/*
 * Finds skin pictures among the built-in ones or in a folder, decodes them, and caches them as
 * pixmaps under lower-case names. pixmap() is the central path: the cache first, then a slot of
 * the preload batch, then a decode on the spot of what pickFor chooses, which prefers the 2x set
 * on dense screens. preload() starts one background decode and records each picture's slot in
 * pending_. show() lets controls for pending pictures wait with only their header size, and
 * finishPreload() fills them in.
 */
#include "skin/ui/SkinPictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QVariant>
#include <algorithm>
#include <utility>

#include "skin/BuiltInPictures.h"
#include "skin/PackedPicture.h"
#include "skin/PicturesAhead.h"
#include "skin/ui/DenseSet.h"
#include "skin/ui/PngPicture.h"

namespace kqm::skin {
namespace {

/// The size in a PNG file's header (signature, then the IHDR chunk with width and height, big-endian);
/// an invalid size when the bytes do not start like a PNG file.
QSize pngHeaderSize(const QByteArray& head) {
    // The signature takes 8 bytes, then come the chunk length and the type "IHDR" at offset 12,
    // with width and height at 16 and 20, so 24 bytes are needed.
    if (head.size() < 24 || !head.startsWith("\x89PNG\r\n\x1a\n") || head.mid(12, 4) != "IHDR") return {};
    const auto bigEndian = [&head](int at) {
        qint64 value = 0;
        for (int k = 0; k < 4; ++k) value = (value << 8) | static_cast<unsigned char>(head[at + k]);
        return value;
    };
    const qint64 width = bigEndian(16);
    const qint64 height = bigEndian(20);
    // A zero or overlarge size gives an invalid size; headerSize then asks Qt's reader.
    if (width <= 0 || height <= 0 || width > 1 << 16 || height > 1 << 16) return {};
    return {static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace

SkinPictures::SkinPictures(QString folder, qreal deviceRatio) : folder_(std::move(folder)), deviceRatio_(deviceRatio) {}

qreal SkinPictures::applicationRatio() { return qGuiApp != nullptr ? qGuiApp->devicePixelRatio() : 1.0; }

SkinPictures::Source SkinPictures::sourceOf(const QString& name) const {
    // With no folder only built-in bytes are looked up, otherwise only the folder's files.
    if (folder_.isEmpty()) return {builtInPicture(name.toStdString()), {}};
    return {{}, pathOf(name)};
}

SkinPictures::Pick SkinPictures::pickFor(const QString& name) const {
    if (showsDenseSet(deviceRatio_)) {
        // Falls back to the 1x picture when the skin has no 2x one, even on a dense screen.
        if (Source dense = sourceOf(denseName(name)); dense.exists()) return {std::move(dense), true};
    }
    return {sourceOf(name), false};
}

QString SkinPictures::pathOf(const QString& name) const {
    const QString key = name.toLower();
    // Earlier answers are reused, including those filled in by a listing.
    if (const auto known = paths_.constFind(key); known != paths_.constEnd()) return *known;
    // Asked for as the file is called (the usual case): no need to list the folder.
    QString exact = folder_ + QLatin1Char('/') + name + QStringLiteral(".png");
    if (QFileInfo::exists(exact)) {
        paths_.insert(key, exact);
        return exact;
    }
    // The folder is listed at most once; a name still missing afterwards gives an empty path
    // without a new listing.
    if (!listed_) {
        listed_ = true;
        const QDir dir(folder_);
        for (const QString& file : dir.entryList({QStringLiteral("*.png")}, QDir::Files))
            paths_.insert(file.chopped(4).toLower(), dir.filePath(file));
    }
    return paths_.value(key);
}

QImage SkinPictures::read(const QString& name, const Source& source) {
    if (source.builtIn.empty()) return readPngPicture(source.path);
    // A built-in picture already decoded ahead is used as it is; otherwise it is unpacked here.
    if (auto ahead = takeDecodedAhead(name.toStdString())) return toImage(std::move(*ahead));
    return readPacked(source.builtIn);
}

QImage SkinPictures::read(const QString& name, const Pick& pick, qreal deviceRatio) {
    if (!pick.dense) return read(name, pick.source);
    // The 2x picture is read under its @2x name, so a batch decoded ahead under that name is found
    // too.
    return fitToScreen(read(denseName(name), pick.source), deviceRatio);
}

SkinPictures::~SkinPictures() {
    // An unfinished preload is waited for, so the object never goes while its decoding thread
    // runs.
    if (decoder_.valid()) decoder_.wait();
}

QSize SkinPictures::headerSize(const QString& name) const {
    if (const auto cached = cache_.constFind(name.toLower()); cached != cache_.constEnd())
        return cached->deviceIndependentSize().toSize();
    const Source source = sourceOf(name);
    if (!source.builtIn.empty()) {
        const auto size = packedPictureSize(source.builtIn);
        return size ? QSize(size->width, size->height) : QSize();
    }
    if (source.path.isEmpty()) return {};
    QFile file(source.path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    // Only the first 24 bytes are read; a file whose header is not a PNG header, or is refused, is
    // measured by Qt's reader.
    if (const QSize size = pngHeaderSize(file.read(24)); size.isValid()) return size;
    return QImageReader(source.path).size();
}

void SkinPictures::preload(const QStringList& names) {
    // Once a batch has started, later calls do nothing.
    if (decoder_.valid()) return;  // one batch: the first view's pictures
    std::vector<std::pair<QString, Pick>> sources;
    for (const QString& name : names) {
        const QString key = name.toLower();
        Pick pick = pickFor(name);
        // Missing pictures, cached ones and names repeated in the list are skipped; slots are
        // numbered in list order.
        if (!pick.source.exists() || cache_.contains(key) || pending_.contains(key)) continue;
        pending_.insert(key, sources.size());
        sources.emplace_back(name, std::move(pick));
    }
    if (sources.empty()) return;
    decoded_ = std::make_shared<std::vector<QImage>>(sources.size());
    // The thread works only on its own copies and on the result vector it shares by pointer; the
    // results are read only after wait().
    decoder_ = std::async(std::launch::async, [sources = std::move(sources), decoded = decoded_, ratio = deviceRatio_] {
        for (std::size_t n = 0; n < sources.size(); ++n)
            (*decoded)[n] = read(sources[n].first, sources[n].second, ratio);
    });
}

bool SkinPictures::has(const QString& name) const { return sourceOf(name).exists(); }

QPixmap SkinPictures::pixmap(const QString& name) const {
    const QString key = name.toLower();
    if (const auto cached = cache_.constFind(key); cached != cache_.constEnd()) return *cached;
    if (const auto slot = pending_.constFind(key); slot != pending_.constEnd()) {
        // Waits for the whole batch, not just this picture; the image is moved out of its slot
        // because pending_ forgets the slot right after.
        decoder_.wait();
        QPixmap picture = QPixmap::fromImage(std::move((*decoded_)[*slot]));
        pending_.erase(slot);
        cache_.insert(key, picture);
        return picture;
    }
    const Pick pick = pickFor(name);
    if (!pick.source.exists()) return {};
    // A failed decode caches a null pixmap too, so it is not tried again.
    QPixmap picture = QPixmap::fromImage(read(name, pick, deviceRatio_));
    cache_.insert(key, picture);
    return picture;
}

QImage SkinPictures::image(const QString& name) const {
    // On a screen of one device pixel per window pixel that is the picture shown, kept for the controls.
    if (!showsDenseSet(deviceRatio_)) return pixmap(name).toImage();
    // On a dense screen the cached pixmap is the 2x picture, so the 1x picture is decoded again on
    // each call and not cached.
    return read(name, sourceOf(name));
}

void SkinPictures::finishPreload() {
    for (const QPointer<QLabel>& target : waiting_) {
        // Controls deleted meanwhile are skipped; pixmap() takes each picture from its slot and
        // caches it.
        if (target != nullptr) target->setPixmap(pixmap(shownName(target)));
    }
    waiting_.clear();
}

void SkinPictures::show(QLabel* target, const QString& name) const {
    if (target == nullptr) return;
    if (pending_.contains(name.toLower())) {
        // Sized from the header alone, so the window can be laid out while decoding runs; the
        // drawing comes in finishPreload().
        target->resize(headerSize(name));
        target->setProperty("picture", name);
        waiting_.emplace_back(target);
        return;
    }
    const QPixmap picture = pixmap(name);
    target->setPixmap(picture);
    // Sized in window pixels: a 200×100 pixmap with ratio 2 gives a 100×50 control.
    if (!picture.isNull()) target->resize(picture.deviceIndependentSize().toSize());
    target->setProperty("picture", name);
}

QString SkinPictures::shownName(const QLabel* target) {
    // Reads the name recorded by show(); a control never given one yields an empty string.
    return target != nullptr ? target->property("picture").toString() : QString();
}

}  // namespace kqm::skin
