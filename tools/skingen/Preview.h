#pragma once
// Composed views of the window as a user would see them (background, page picture, buttons at their
// layout places, captions on top), to look the skin over. Not part of the resources.

#include <QImage>
#include <QString>
#include <map>

#include "LayoutPlan.h"
#include "SkinTexts.h"

namespace skingen {

using Pictures = std::map<QString, QImage>;

/// The window in language 1..3 showing page 1..5, or the key combination dialog for page 6.
[[nodiscard]] QImage composePreview(int language, int page, const Pictures& pictures, const SkinTexts& texts,
                                    const LayoutValues& layout);

}  // namespace skingen
