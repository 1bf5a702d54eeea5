/*
 * Draws the skin's small pictures: buttons in three states, marks, step bars, swatch frames, gun
 * buttons, badges and the dialog and insert backgrounds. Each function opens its own painter on a
 * fresh picture from blankPicture, turns on antialiasing and draws shapes in logical units with
 * the palette's colours and sizes. DrawingScale sets a file-wide scale that blankPicture
 * multiplies into the pixel size while setting the same device pixel ratio, so the same drawing
 * code gives pictures at 1x or larger. Button-like pictures take a ButtonState and map it to a
 * fill and an outline.
 */
#include "Widgets.h"

#include <QPainter>
#include <QPainterPath>

namespace skingen {

namespace {

void smooth(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
}

// A rounded box inset by half a pixel so that a one-pixel border lies on whole pixels.
void roundedBox(QPainter& painter, QRectF box, qreal radius, const QColor& fill, const QColor& line,
                qreal lineWidth = 1.0) {
    // A lineWidth of 0 turns the pen off and makes the inset 0, so the fill covers the full box;
    // with width 1 a 156 x 36 box becomes (0.5, 0.5, 155, 35).
    painter.setPen(lineWidth > 0 ? QPen(line, lineWidth) : Qt::NoPen);
    painter.setBrush(fill);
    const qreal inset = lineWidth / 2.0;
    painter.drawRoundedRect(box.adjusted(inset, inset, -inset, -inset), radius, radius);
}

struct Look {
    QColor fill;
    QColor line;
};

Look buttonLook(ButtonState state) {
    switch (state) {
        case ButtonState::Normal: return {colour::kRaised, colour::kLine};
        case ButtonState::Hover: return {colour::kRaisedHover, colour::kAccent};
        case ButtonState::Pressed: return {colour::kAccentDeep, colour::kAccent};
    }
    // Reached only for a value outside the three listed states; it gives the resting look.
    return {colour::kRaised, colour::kLine};
}

// A faint lighter line along the top edge gives the buttons a little depth without noise.
void topSheen(QPainter& painter, PictureSize size, qreal radius, ButtonState state) {
    // Pressed buttons get no sheen; hover uses alpha 26, rest 16.
    if (state == ButtonState::Pressed) return;
    QColor sheen(255, 255, 255, state == ButtonState::Hover ? 26 : 16);
    painter.setPen(QPen(sheen, 1.0));
    // y = 1.5 centres the one-pixel line on pixel row 1, and ending radius px from each side keeps
    // it off the rounded corners.
    painter.drawLine(QPointF(radius, 1.5), QPointF(size.w - radius, 1.5));
}

// The one scale used by every function here; 1 unless a DrawingScale is alive.
int drawingScale = 1;

}  // namespace

// Remembers the scale it replaces and restores it on destruction, so nested scales unwind in
// order.
DrawingScale::DrawingScale(int scale) : previous_(drawingScale) { drawingScale = scale; }
DrawingScale::~DrawingScale() { drawingScale = previous_; }
int DrawingScale::current() { return drawingScale; }

QImage blankPicture(PictureSize size, bool alpha, const QColor& fill) {
    const int scale = DrawingScale::current();
    // At scale 2 a 156 x 36 picture has 312 x 72 pixels; the device pixel ratio of 2 lets painters
    // keep drawing in 156 x 36 coordinates.
    QImage image(size.w * scale, size.h * scale, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    // An RGB32 picture cannot hold transparency, so a fully transparent fill is replaced by kPage.
    image.fill(alpha ? fill : (fill.alpha() == 0 ? colour::kPage : fill));
    return image;
}

QImage plainButton(PictureSize size, ButtonState state) {
    QImage image = blankPicture(size, true);
    QPainter painter(&image);
    smooth(painter);
    const Look look = buttonLook(state);
    roundedBox(painter, QRectF(0, 0, size.w, size.h), 6, look.fill, look.line);
    topSheen(painter, size, 6, state);
    return image;
}

QImage pageButton(ButtonState state) {
    const PictureSize size = size::kSetS;
    QImage image = blankPicture(size, true);
    QPainter painter(&image);
    smooth(painter);
    switch (state) {
        case ButtonState::Normal:
            roundedBox(painter, QRectF(0, 0, size.w, size.h), 6, QColor(0x1E, 0x22, 0x27), colour::kLineSoft);
            break;
        case ButtonState::Hover:
            roundedBox(painter, QRectF(0, 0, size.w, size.h), 6, colour::kRaisedHover, QColor(0x4A, 0x54, 0x5F));
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour::kAccentDim);
            // Hover adds a 3 px dim accent bar 4 px from the left, from y 9 to 27 on the 36 px
            // button.
            painter.drawRoundedRect(QRectF(4, 9, 3, size.h - 18), 1.5, 1.5);
            break;
        case ButtonState::Pressed:
            roundedBox(painter, QRectF(0, 0, size.w, size.h), 6, colour::kAccentDeep, colour::kAccentDim);
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour::kAccent);
            // Pressed widens the bar to 4 px in the bright accent, from y 7 to 29.
            painter.drawRoundedRect(QRectF(4, 7, 4, size.h - 14), 2, 2);
            break;
    }
    return image;
}

QImage keyLabel(ButtonState state) {
    const PictureSize size = size::kKeyS;
    QImage image = blankPicture(size, true);
    QPainter painter(&image);
    smooth(painter);
    // At rest the label has its own darker fill; hover and pressed look like plain buttons.
    const Look look = state == ButtonState::Normal ? Look{QColor(0x20, 0x24, 0x2A), colour::kLine} : buttonLook(state);
    roundedBox(painter, QRectF(0, 0, size.w, size.h), 5, look.fill, look.line);
    // A small chevron at the right end tells that the label opens a menu.
    painter.setPen(QPen(state == ButtonState::Normal ? colour::kTextMuted : colour::kAccent, 1.6, Qt::SolidLine,
                        Qt::RoundCap, Qt::RoundJoin));
    // The downward chevron is centred 14 px from the right edge, 7 px wide and 4 px tall.
    const qreal cx = size.w - 14, cy = size.h / 2.0;
    painter.drawPolyline(QPolygonF({QPointF(cx - 3.5, cy - 2), QPointF(cx, cy + 2), QPointF(cx + 3.5, cy - 2)}));
    return image;
}

QImage titleButton(TitleGlyph glyph, ButtonState state) {
    const PictureSize size = size::kTitleBtn;
    QImage image = blankPicture(size, true);
    QPainter painter(&image);
    smooth(painter);
    // At rest no box is drawn, only the glyph in muted ink.
    QColor fill = Qt::transparent;
    QColor ink = colour::kTextMuted;
    if (glyph == TitleGlyph::Exit) {
        // The comma operator sets fill and ink in one statement; the exit button turns red under
        // the pointer and deeper red when pressed.
        if (state == ButtonState::Hover) fill = colour::kDanger, ink = colour::kText;
        if (state == ButtonState::Pressed) fill = colour::kDangerDeep, ink = colour::kText;
    } else {
        if (state == ButtonState::Hover) fill = colour::kRaisedHover, ink = colour::kText;
        if (state == ButtonState::Pressed) fill = colour::kAccentDeep, ink = colour::kAccent;
    }
    // A line width of 0 draws the box without a border.
    if (fill.alpha() > 0) roundedBox(painter, QRectF(0, 0, size.w, size.h), 5, fill, fill, 0);
    const QPointF c(size.w / 2.0, size.h / 2.0);
    painter.setPen(QPen(ink, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    switch (glyph) {
        case TitleGlyph::Exit:
            painter.drawLine(c + QPointF(-5, -5), c + QPointF(5, 5));
            painter.drawLine(c + QPointF(-5, 5), c + QPointF(5, -5));
            break;
        case TitleGlyph::Minimise: painter.drawLine(c + QPointF(-6, 4), c + QPointF(6, 4)); break;
        case TitleGlyph::Web:
            // A thinner pen draws the globe: a circle of radius 7, a 3 x 7 ellipse as meridian and
            // a horizontal line as equator.
            painter.setPen(QPen(ink, 1.3));
            painter.drawEllipse(c, 7, 7);
            painter.drawEllipse(c, 3, 7);
            painter.drawLine(c + QPointF(-7, 0), c + QPointF(7, 0));
            break;
    }
    return image;
}

QImage checkMark(bool on) {
    const PictureSize size = size::kIndicator;
    QImage image = blankPicture(size, true);
    QPainter painter(&image);
    smooth(painter);
    if (on) {
        // On: an accent box inset 1 px with a dark tick drawn over it.
        roundedBox(painter, QRectF(1, 1, size.w - 2, size.h - 2), 4, colour::kAccent, colour::kAccent);
        painter.setPen(QPen(QColor(0x0B, 0x0F, 0x12), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(QPolygonF({QPointF(5, 9.5), QPointF(8, 12.5), QPointF(13.5, 6)}));
    } else {
        // Off: a dark box with a 1.4 px grey border.
        roundedBox(painter, QRectF(1, 1, size.w - 2, size.h - 2), 4, QColor(0x12, 0x14, 0x17), colour::kIndicatorOff,
                   1.4);
    }
    return image;
}

QImage radioMark(bool on) {
    const PictureSize size = size::kIndicator;
    QImage image = blankPicture(size, true);
    QPainter painter(&image);
    smooth(painter);
    const QPointF c(size.w / 2.0, size.h / 2.0);
    painter.setBrush(QColor(0x12, 0x14, 0x17));
    painter.setPen(QPen(on ? colour::kAccent : colour::kIndicatorOff, 1.6));
    // A radius of 7.5 in the 18 px picture leaves 1.5 px at each side for the pen; on adds a 4 px
    // accent dot.
    painter.drawEllipse(c, 7.5, 7.5);
    if (on) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour::kAccent);
        painter.drawEllipse(c, 4, 4);
    }
    return image;
}

QImage stepPicture(PictureSize size, bool lit) {
    QImage image = blankPicture(size, true);
    QPainter painter(&image);
    smooth(painter);
    painter.setPen(Qt::NoPen);
    if (lit) {
        painter.setBrush(colour::kAccent);
        // Lit steps are accent with a translucent white strip 3 px high and 2 px in; unlit ones
        // use the same shapes in two greys.
        painter.drawRoundedRect(QRectF(0, 0, size.w, size.h), 3, 3);
        painter.setBrush(QColor(255, 255, 255, 60));
        painter.drawRoundedRect(QRectF(2, 2, size.w - 4, 3), 1.5, 1.5);
    } else {
        painter.setBrush(QColor(0x2C, 0x32, 0x39));
        painter.drawRoundedRect(QRectF(0, 0, size.w, size.h), 3, 3);
        painter.setBrush(QColor(0x35, 0x3C, 0x44));
        painter.drawRoundedRect(QRectF(2, 2, size.w - 4, 3), 1.5, 1.5);
    }
    return image;
}

QImage colourFrame() {
    const PictureSize size = size::kColF;
    QImage image = blankPicture(size, true);
    QPainter painter(&image);
    smooth(painter);
    QPainterPath outer;
    outer.addRoundedRect(QRectF(0, 0, size.w, size.h), 5, 5);
    QPainterPath inner;
    inner.addRoundedRect(QRectF(3, 3, size.w - 6, size.h - 6), 3, 3);
    // Subtracting the inner path leaves a 3 px ring with a transparent 30 x 14 hole at (3, 3), so
    // a swatch painted beneath shows through.
    painter.fillPath(outer.subtracted(inner), QColor(0x4A, 0x54, 0x5F));
    return image;
}

namespace {
// A side view of a gun, drawn in a box 30 x 14 whose top left is `at`; `kind` varies the shape.
void gunSilhouette(QPainter& painter, QPointF at, int kind, const QColor& ink) {
    QPainterPath path;
    // Kinds 6 and up get a 30 px barrel, kind 4 gets 24 and the rest 28; kind 7 meets the first
    // test and gets 30. Kind 7 also has no magazine but a scope; kind 4 has neither.
    const qreal barrel = kind >= 6 ? 30 : (kind == 4 || kind == 7 ? 24 : 28);
    path.addRoundedRect(QRectF(at.x() + 4, at.y() + 3, barrel - 4, 4), 1, 1);                      // body and barrel
    path.addRoundedRect(QRectF(at.x(), at.y() + 3, 7, 6), 1.5, 1.5);                               // stock
    path.addRoundedRect(QRectF(at.x() + 10, at.y() + 6, 3, 7), 1, 1);                              // grip
    if (kind != 4 && kind != 7) path.addRoundedRect(QRectF(at.x() + 15, at.y() + 6, 3, 6), 1, 1);  // magazine
    if (kind >= 5) path.addRoundedRect(QRectF(at.x() + 11, at.y() + 0.5, 8, 2.5), 1, 1);           // scope
    // QPainterPath fills odd-even by default, so overlapping parts would leave holes; simplified
    // merges them into one outline.
    painter.fillPath(path.simplified(), ink);
}
}  // namespace

QImage gunButton(int gun, bool chosen) {
    const PictureSize size = size::kGun;
    QImage image = blankPicture(size, true);
    QPainter painter(&image);
    smooth(painter);
    if (chosen) {
        roundedBox(painter, QRectF(0, 0, size.w, size.h), 7, colour::kAccentDeep, colour::kAccent);
    } else {
        roundedBox(painter, QRectF(0, 0, size.w, size.h), 7, QColor(0x20, 0x24, 0x2A), colour::kLine);
    }
    // The 30 x 14 box is moved 7 px in and scaled by 0.8 to 24 x 11.2; 40 / 2 − 5.5 = 14.5 puts
    // its middle close to the button's vertical middle.
    painter.translate(7, size.h / 2.0 - 5.5);
    painter.scale(0.8, 0.8);
    gunSilhouette(painter, QPointF(0, 0), gun, chosen ? colour::kAccent : QColor(0x4A, 0x54, 0x5F));
    return image;
}

QImage gunModeBadge(int mode) {
    const PictureSize size = size::kGunMode;
    QImage image = blankPicture(size, true);
    QPainter painter(&image);
    smooth(painter);
    roundedBox(painter, QRectF(0, 0, size.w, size.h), 5, colour::kCard, colour::kAccentDim);
    // Modes 1 and 2 show their own number, modes 3..5 show 1..3.
    const int row = mode <= 2 ? mode : mode - 2;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(colour::kAccent);
    painter.drawText(QRectF(0, 0, size.w, size.h), Qt::AlignCenter, QString::number(row));
    return image;
}

QImage dialogBackground() {
    const PictureSize size = size::kMsg;
    QImage image = blankPicture(size, false, colour::kPage);
    QPainter painter(&image);
    smooth(painter);
    // A 44 px title band, a separator row at y 44 and a 4 px accent stripe along the band's left
    // edge.
    painter.fillRect(QRect(0, 0, size.w, 44), colour::kFrame);
    painter.fillRect(QRect(0, 44, size.w, 1), colour::kLineSoft);
    painter.fillRect(QRect(0, 0, 4, 44), colour::kAccent);
    painter.setPen(QPen(colour::kAccentDim, 1));
    painter.setBrush(Qt::NoBrush);
    // With antialiasing off the one-pixel outline lands on the edge pixels; drawRect with a pen
    // covers one pixel more than the given size, hence w − 1 and h − 1.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.drawRect(QRect(0, 0, size.w - 1, size.h - 1));
    return image;
}

QImage insertBackground(InsertBase kind) {
    const PictureSize size = size::kInsertBase;
    QImage image = blankPicture(size, true);
    QPainter painter(&image);
    smooth(painter);
    roundedBox(painter, QRectF(0, 0, size.w, size.h), 8, colour::kCard, colour::kLine);
    // An accent tab at the top tells the three kinds of insertion apart without words.
    const qreal tab = kind == InsertBase::Delay ? 0 : (kind == InsertBase::Key ? 1 : 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour::kLineSoft);
    // Three dim bars 16 px apart starting 58 px from the right edge, at x 198, 214 and 230 on the
    // 256 px picture; the kind's bar is then redrawn in accent, e.g. 214 for Key.
    for (int i = 0; i < 3; ++i) painter.drawRoundedRect(QRectF(size.w - 58 + 16 * i, 8, 12, 3), 1.5, 1.5);
    painter.setBrush(colour::kAccent);
    painter.drawRoundedRect(QRectF(size.w - 58 + 16 * tab, 8, 12, 3), 1.5, 1.5);
    painter.setBrush(colour::kLineSoft);
    // Two separator lines at y 48 and 236 across the panel, 12 px in from each side.
    painter.drawRect(QRectF(12, 48, size.w - 24, 1));
    painter.drawRect(QRectF(12, 236, size.w - 24, 1));
    return image;
}

}  // namespace skingen
