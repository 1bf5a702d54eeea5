/*
 * Turns decoded pictures into QImages without copying the pixels, by handing the pixel vector to
 * the QImage together with a cleanup function. The readers for PNG bytes, packed bytes and files
 * build on that.
 */
#include "skin/ui/PngPicture.h"

#include <QFile>
#include <vector>

#include "skin/PackedPicture.h"

namespace kqm::skin {

QImage toImage(DecodedPicture picture) {
    // An empty picture gives a null image, and no buffer is handed over.
    if (picture.pixels.empty()) return {};
    // The vector is moved to the heap; the cleanup callback deletes it once the last QImage
    // sharing the buffer is gone.
    auto* pixels = new std::vector<std::uint32_t>(std::move(picture.pixels));
    return {reinterpret_cast<uchar*>(pixels->data()),
            picture.width,
            picture.height,
            static_cast<qsizetype>(picture.width) * 4,
            !picture.transparent    ? QImage::Format_RGB32
            : picture.premultiplied ? QImage::Format_ARGB32_Premultiplied
                                    : QImage::Format_ARGB32,
            [](void* owned) { delete static_cast<std::vector<std::uint32_t>*>(owned); },
            pixels};
}

QImage readPng(std::span<const std::uint8_t> bytes) {
    auto decoded = decodePng(bytes);
    return decoded ? toImage(std::move(*decoded)) : QImage();
}

QImage readPacked(std::span<const std::uint8_t> bytes) {
    auto unpacked = unpackPicture(bytes);
    return unpacked ? toImage(std::move(*unpacked)) : QImage();
}

QImage readPngPicture(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    QImage picture =
        readPng({reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())});
    // When the PNG decoder refuses the file, Qt's reader tries it by path and covers other
    // formats.
    return picture.isNull() ? QImage(path) : picture;
}

}  // namespace kqm::skin
