#pragma once
// The button, indicator and step pictures. Button pictures carry no words: the window lays its
// captions over them as transparent labels.

#include <QImage>

#include "Palette.h"

namespace skingen {

enum class ButtonState { Normal = 1, Hover = 2, Pressed = 3 };

/// Picture pixels per window pixel of the pictures drawn while one lives: 1 for the window's own set,
/// 2 for the set of high-density screens ("<name>@2x"). Every drawing keeps the coordinates of the 1x
/// picture; the picture's device pixel ratio scales them.
class DrawingScale {
public:
    explicit DrawingScale(int scale);
    ~DrawingScale();
    DrawingScale(const DrawingScale&) = delete;
    DrawingScale& operator=(const DrawingScale&) = delete;

    /// The scale of the pictures drawn now (1 outside any DrawingScale).
    [[nodiscard]] static int current();

private:
    int previous_;
};

/// An empty picture at DrawingScale::current(): fully see-through (alpha) or filled with `fill`.
[[nodiscard]] QImage blankPicture(PictureSize size, bool alpha, const QColor& fill = Qt::transparent);

/// Plain three-state button of the given size (BtnS, MacroS, MacroBtnS).
[[nodiscard]] QImage plainButton(PictureSize size, ButtonState state);

/// Page, profile and language buttons (SetS): the chosen one carries an accent edge on its left.
[[nodiscard]] QImage pageButton(ButtonState state);

/// The button labels Key1..Key9 (KeyS).
[[nodiscard]] QImage keyLabel(ButtonState state);

enum class TitleGlyph { Exit, Minimise, Web };
[[nodiscard]] QImage titleButton(TitleGlyph glyph, ButtonState state);

[[nodiscard]] QImage checkMark(bool on);                       // CbS_D / CbS_E
[[nodiscard]] QImage radioMark(bool on);                       // RdS_D / RdS_E
[[nodiscard]] QImage stepPicture(PictureSize size, bool lit);  // Bar1 / Bar2
[[nodiscard]] QImage colourFrame();  // Col_F: a frame with a see-through middle for the swatch

/// Gun button n (1..7), normal or chosen.
[[nodiscard]] QImage gunButton(int gun, bool chosen);
/// Row heading of a multi-record gun: GunMode1..5 show the row numbers 1, 2 (gun 6) and 1, 2, 3 (gun 7).
[[nodiscard]] QImage gunModeBadge(int mode);

[[nodiscard]] QImage dialogBackground();  // Msg
enum class InsertBase { Delay, Key, Axis };
[[nodiscard]] QImage insertBackground(InsertBase kind);

}  // namespace skingen
