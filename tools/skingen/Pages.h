#pragma once
// The window background and the five page pictures of one language, drawn to match that language's
// layout. Positions given in window coordinates are moved into the picture by its P<n>_X / P<n>_Y.

#include <QImage>

#include "LayoutPlan.h"
#include "SkinTexts.h"

namespace skingen {

struct PageContext {
    int language;
    const SkinTexts& texts;
    const LayoutValues& layout;
};

/// How the background marks what lies outside the rounded window: the see-through colour (maroon, cut
/// on a whole-pixel outline; the window makes its mask from it) or alpha, with a smooth outline, for a
/// desktop that blends windows. Both need the same window shape.
enum class Corners { SeeThroughColour, Alpha };

[[nodiscard]] QImage backgroundPicture(const PageContext& context, Corners corners);
/// Page picture 1..5 (Back1 buttons, Back2 Advanced, Back3 Light, Back4 Macro, Back5 fire macro).
[[nodiscard]] QImage pagePicture(const PageContext& context, int page);

}  // namespace skingen
