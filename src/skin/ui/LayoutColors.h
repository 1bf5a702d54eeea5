#pragma once
// A colour of the layouts as the widgets take it.

#include <QColor>

#include "skin/LayoutReader.h"

namespace kqm::skin {

[[nodiscard]] inline QColor toQColor(const LayoutColor& c) { return {c.r, c.g, c.b}; }

}  // namespace kqm::skin
