#pragma once
// The skin's pictures for high-density screens: every picture also comes as "<name>@2x", the same
// drawing with twice the pixels each way. A screen of more than one device pixel per window pixel shows
// that set, fitted to its ratio, so the pictures are as sharp as the toolkit's text.

#include <QImage>
#include <QString>

namespace kqm::skin {

/// Picture pixels per window pixel in the 2x set.
inline constexpr int kDenseScale = 2;

/// The name of the 2x picture of `name`.
[[nodiscard]] QString denseName(const QString& name);
/// Whether a screen of `deviceRatio` device pixels per window pixel shows the 2x set.
[[nodiscard]] bool showsDenseSet(qreal deviceRatio);
/// A picture of the 2x set made ready for a screen of `deviceRatio`: smoothly scaled to that ratio's
/// pixels when it is not 2 (1.5: three device pixels for two picture pixels), and marked with the ratio,
/// so that it is drawn one picture pixel per device pixel at its window size.
[[nodiscard]] QImage fitToScreen(QImage dense, qreal deviceRatio);

}  // namespace kqm::skin
