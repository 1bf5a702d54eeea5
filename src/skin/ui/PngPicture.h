#pragma once
// The skin's pictures as QImages: the built-in ones unpacked (PackedPicture.h), a folder's PNG files read
// with the PNG library itself. Qt's image reader asks every image format plugin of the system first, which
// loads each of them the first time: the window's first view would wait for plugins it never uses.

#include <QImage>
#include <QString>
#include <cstdint>
#include <span>

#include "skin/PngDecoder.h"

namespace kqm::skin {

/// The decoded picture as a QImage that owns its pixels (no copy): Format_ARGB32_Premultiplied or
/// Format_ARGB32 when it is transparent, else Format_RGB32.
[[nodiscard]] QImage toImage(DecodedPicture picture);
/// The packed picture in `bytes`; a null image when they are not one.
[[nodiscard]] QImage readPacked(std::span<const std::uint8_t> bytes);
/// The picture in PNG bytes; a null image when they are not a PNG the library can read.
[[nodiscard]] QImage readPng(std::span<const std::uint8_t> bytes);
/// The picture in the file at `path`: read as a PNG, else by Qt's image reader, which knows other
/// formats; a null image when neither can read it.
[[nodiscard]] QImage readPngPicture(const QString& path);

}  // namespace kqm::skin
