#pragma once
// The window takes the shape of its background picture: maroon (0x800000) parts are see-through.

#include <QColor>
#include <QImage>
#include <QRegion>

namespace kqm::skin {

inline constexpr QRgb kSeeThroughColour = 0x800000;

/// Everything of the picture that is not maroon, in window pixels: a picture of more device pixels per
/// window pixel gives each of its parts the window pixels it touches.
[[nodiscard]] QRegion shapeOf(const QImage& background);
/// The picture with its maroon parts fully transparent, for a window that is drawn with alpha.
[[nodiscard]] QImage seeThrough(const QImage& background);

}  // namespace kqm::skin
