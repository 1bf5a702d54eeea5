#include "skin/ui/DenseSet.h"

#include <QSize>
#include <cmath>

namespace kqm::skin {

QString denseName(const QString& name) { return name + QStringLiteral("@2x"); }

bool showsDenseSet(qreal deviceRatio) { return deviceRatio > 1.0; }

QImage fitToScreen(QImage dense, qreal deviceRatio) {
    if (dense.isNull()) return dense;
    if (deviceRatio != kDenseScale) {
        // The window size is the 1x picture's: round(size x ratio) device pixels map back onto it.
        const QSize window = dense.size() / kDenseScale;
        const QSize pixels(static_cast<int>(std::lround(window.width() * deviceRatio)),
                           static_cast<int>(std::lround(window.height() * deviceRatio)));
        dense = dense.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    dense.setDevicePixelRatio(deviceRatio);
    return dense;
}

}  // namespace kqm::skin
