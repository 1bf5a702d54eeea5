#include "skin/ui/PngPicture.h"

#include <png.h>

#include <QFile>

namespace kqm::skin {
namespace {

/// The PNG in `data` as 32-bit pixels, or a null image when it is not a PNG the library can read.
QImage decodePng(const QByteArray& data) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&png, data.constData(), static_cast<std::size_t>(data.size())) == 0) return {};
    const bool transparent = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    // B, G, R, A in memory: QImage's 32-bit formats on this byte order. Opaque pictures get 0xff there.
    png.format = PNG_FORMAT_BGRA;
    QImage picture(static_cast<int>(png.width), static_cast<int>(png.height),
                   transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (picture.isNull() || png_image_finish_read(&png, nullptr, picture.bits(),
                                                  static_cast<png_int_32>(picture.bytesPerLine()), nullptr) == 0) {
        png_image_free(&png);
        return {};
    }
    return picture;
}

}  // namespace

QImage readPngPicture(const QString& path) {
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "QImage's 32-bit pixels are B, G, R, A in memory");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QImage picture = decodePng(file.readAll());
    return picture.isNull() ? QImage(path) : picture;
}

}  // namespace kqm::skin
