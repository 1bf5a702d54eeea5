#pragma once
// Reads the skin's PNG pictures with the PNG library itself. Qt's image reader asks every image format
// plugin of the system first, which loads each of them the first time: the window's first view would
// wait for plugins it never uses.

#include <QImage>
#include <QString>

namespace kqm::skin {

/// The picture in the PNG file at `path` (a resource path too): Format_ARGB32 when it has transparency,
/// else Format_RGB32. A file that is not a readable PNG goes to Qt's image reader, which knows other
/// formats; a null image when neither can read it.
[[nodiscard]] QImage readPngPicture(const QString& path);

}  // namespace kqm::skin
