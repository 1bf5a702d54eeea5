#include "skin/ui/WindowShape.h"

namespace kqm::skin {

QRegion shapeOf(const QImage& background) {
    const QImage image = background.convertToFormat(QImage::Format_RGB32);
    const int width = image.width();
    QRegion region;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int x = 0;
        while (x < width) {
            while (x < width && (row[x] & 0xFFFFFF) == kSeeThroughColour) ++x;
            const int start = x;
            while (x < width && (row[x] & 0xFFFFFF) != kSeeThroughColour) ++x;
            if (x > start) region += QRect(start, y, x - start, 1);
        }
    }
    return region;
}

QImage seeThrough(const QImage& background) {
    QImage image = background.convertToFormat(QImage::Format_ARGB32);
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if ((row[x] & 0xFFFFFF) == kSeeThroughColour) row[x] = qRgba(0, 0, 0, 0);
        }
    }
    return image;
}

}  // namespace kqm::skin
