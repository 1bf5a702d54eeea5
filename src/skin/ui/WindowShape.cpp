#include "skin/ui/WindowShape.h"

#include <cstring>
#include <utility>
#include <vector>

namespace kqm::skin {

QRegion shapeOf(const QImage& background) {
    const QImage image = background.convertToFormat(QImage::Format_RGB32);
    const int width = image.width();
    // Rows with the same spans (most of a window's rows) become one band of rectangles: a region is
    // made from its bands at once, which is much quicker than adding row after row.
    std::vector<QRect> rects;
    std::vector<std::pair<int, int>> band;  // spans [first, last) of the rows from bandTop on
    std::vector<std::pair<int, int>> row;
    int bandTop = 0;
    const auto closeBand = [&](int bottom) {
        for (const auto& [first, last] : band) rects.emplace_back(first, bandTop, last - first, bottom - bandTop);
    };
    for (int y = 0; y < image.height(); ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        // A row like the one above has its spans.
        if (y > 0 && std::memcmp(pixels, image.constScanLine(y - 1), static_cast<std::size_t>(width) * 4) == 0)
            continue;
        row.clear();
        int x = 0;
        while (x < width) {
            while (x < width && (pixels[x] & 0xFFFFFF) == kSeeThroughColour) ++x;
            const int start = x;
            while (x < width && (pixels[x] & 0xFFFFFF) != kSeeThroughColour) ++x;
            if (x > start) row.emplace_back(start, x);
        }
        if (row != band) {
            closeBand(y);
            band.swap(row);
            bandTop = y;
        }
    }
    closeBand(image.height());
    QRegion region;
    const qreal ratio = background.devicePixelRatio();
    if (ratio == 1.0) {
        region.setRects(rects.data(), static_cast<int>(rects.size()));
        return region;
    }
    // In window pixels the rectangles may overlap: the region unites them.
    for (const QRect& rect : rects) {
        region +=
            QRectF(rect.x() / ratio, rect.y() / ratio, rect.width() / ratio, rect.height() / ratio).toAlignedRect();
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
