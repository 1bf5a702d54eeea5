/*
 * Draws the skin generator's small pictures with QPainter: the macro event kinds, the frames of a
 * loading spinner, a mouse outline with numbered badges on its buttons, and a small mark. The
 * file-local helpers give every stroke the same rounded pen and build arrows, key caps and loops
 * from it. drawMouse works in fractions of its box, so any box size works. mouseButtonSpot places
 * each badge, and the rectangles drawMouse draws for buttons 7, 8 and 9 are placed around those
 * same spots. loadingFrame reuses drawBrandMark at its centre.
 */
#include "Icons.h"

#include <QPainterPath>
#include <cmath>
#include <numbers>

#include "Palette.h"
#include "Widgets.h"

namespace skingen {

namespace {

// Round caps and joins keep line ends and corners soft at these small sizes; 1.8 px is the default
// width.
QPen strokePen(const QColor& ink, qreal width = 1.8) {
    return QPen(ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The head is two strokes that start 4.5 px back along the line and 4 px to either side, built
// from the unit direction u and its normal n. For example, from (10,1.5) to (10,7.5) the head
// points end at (14,3) and (6,3).
void arrow(QPainter& painter, QPointF from, QPointF to, const QColor& ink) {
    painter.setPen(strokePen(ink));
    painter.drawLine(from, to);
    const QPointF d = to - from;
    const qreal len = std::hypot(d.x(), d.y());
    const QPointF u = d / len;
    const QPointF n(-u.y(), u.x());
    painter.drawPolyline(QPolygonF({to - u * 4.5 + n * 4, to, to - u * 4.5 - n * 4}));
}

// The cap takes the lower half (y 9.5 to 17.5), so the key arrows in cases 1 and 2 fit above it (y
// 1.5 to 7.5).
void keyCap(QPainter& painter, const QColor& ink) {
    painter.setPen(strokePen(ink, 1.4));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(2.5, 9.5, 15, 8), 2, 2);
}

void loop(QPainter& painter, const QColor& ink, bool start) {
    painter.setPen(strokePen(ink, 1.6));
    painter.setBrush(Qt::NoBrush);
    // Qt measures arcs in sixteenths of a degree, counter-clockwise. The arc starts at 60° and
    // runs 280°, so the gap runs from 340° to 60°. The circle has centre (9,10) and radius 6.
    painter.drawArc(QRectF(3, 4, 12, 12), 60 * 16, 280 * 16);
    // Arrow head at the open end of the circle.
    const QPointF tip(9 + 6 * std::cos(60 * std::numbers::pi / 180), 10 - 6 * std::sin(60 * std::numbers::pi / 180));
    painter.drawPolyline(QPolygonF({tip + QPointF(-3.5, -1), tip, tip + QPointF(-0.5, 3.5)}));
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    // A filled triangle for the start loop or a square for the end loop sits at the lower right,
    // over the gap.
    if (start) {
        painter.drawPolygon(QPolygonF({QPointF(14, 12), QPointF(19, 15.5), QPointF(14, 19)}));
    } else {
        painter.drawRect(QRectF(14.5, 12, 4.5, 7));
    }
}

}  // namespace

// Kinds 0 to 8 each draw one symbol; any other kind returns the blank picture with nothing drawn
// on it.
QImage macroKindIcon(int kind) {
    QImage image = blankPicture(size::kMacroKind, true);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // One colour is shared by the four movement arrows (kinds 3 to 6).
    const QColor move(0x9A, 0xD8, 0xE8);
    switch (kind) {
        case 0:  // pause: a clock
            painter.setPen(strokePen(colour::kTextMuted, 1.5));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(QPointF(10, 10), 7.5, 7.5);
            painter.drawPolyline(QPolygonF({QPointF(10, 5.5), QPointF(10, 10), QPointF(13.5, 12)}));
            break;
        case 1:  // key press: key cap with an arrow down
            keyCap(painter, colour::kAccent);
            arrow(painter, QPointF(10, 1.5), QPointF(10, 7.5), colour::kAccent);
            break;
        case 2:  // key release: key cap with an arrow up
            keyCap(painter, colour::kTextMuted);
            arrow(painter, QPointF(10, 7.5), QPointF(10, 1.5), colour::kTextMuted);
            break;
        // The movement arrows span 3 to 17 and are centred on 10, like the clock in case 0.
        case 3: arrow(painter, QPointF(3, 10), QPointF(17, 10), move); break;  // X +
        case 4: arrow(painter, QPointF(17, 10), QPointF(3, 10), move); break;  // X -
        case 5: arrow(painter, QPointF(10, 3), QPointF(10, 17), move); break;  // Y + (down the screen)
        case 6: arrow(painter, QPointF(10, 17), QPointF(10, 3), move); break;  // Y -
        case 7: loop(painter, colour::kAccent, true); break;
        case 8: loop(painter, colour::kTextMuted, false); break;
        default: break;
    }
    return image;
}

// Each frame lights one dot more strongly, and the dots trail off behind it, so a sequence of
// frames from 0 to frames-1 makes a full turn.
QImage loadingFrame(int frame, int frames) {
    QImage image = blankPicture(size::kLoading, true);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QPointF centre(size::kLoading.w / 2.0, size::kLoading.h / 2.0);
    // Twelve dots on a ring; the bright head moves one dot per frame and leaves a fading tail.
    constexpr int dots = 12;
    for (int i = 0; i < dots; ++i) {
        // Dot 0 is at the top (-π/2), and since y grows downwards a rising i goes clockwise on
        // screen.
        const double angle = 2 * std::numbers::pi * i / dots - std::numbers::pi / 2;
        const QPointF at = centre + QPointF(std::cos(angle), std::sin(angle)) * 46.0;
        // The head index is frame*12/frames, and adding 12 before the modulo keeps the result
        // non-negative. With frames=24 and frame=5 the head is dot 2: dot 1 is 1 behind (alpha
        // 190, radius 6), and dot 3 is 11 behind (alpha 40, radius 4).
        const int behind = ((frame * dots / frames) - i + dots) % dots;
        QColor ink = colour::kAccent;
        ink.setAlpha(behind == 0 ? 255 : std::max(40, 230 - behind * 40));
        const qreal radius = behind == 0 ? 7.0 : std::max(4.0, 6.5 - behind * 0.5);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        painter.drawEllipse(at, radius, radius);
    }
    // At height 34 the mark is about 22.4 px wide, so the offsets (11, 17) centre it on the ring.
    drawBrandMark(painter, centre - QPointF(11, 17), 34);
    return image;
}

// Spots are fractions of the box, matching the shapes drawMouse draws: 4 and 5 on the left edge, 8
// and 9 on the right. Unknown numbers give the box's top-left.
QPointF mouseButtonSpot(const QRectF& box, int button) {
    const qreal w = box.width(), h = box.height();
    const QPointF o = box.topLeft();
    switch (button) {
        case 1: return o + QPointF(w * 0.27, h * 0.17);  // left button
        case 2: return o + QPointF(w * 0.50, h * 0.15);  // wheel (middle)
        case 3: return o + QPointF(w * 0.73, h * 0.17);  // right button
        case 4: return o + QPointF(w * 0.02, h * 0.47);  // side: back
        case 5: return o + QPointF(w * 0.03, h * 0.35);  // side: forward
        case 6: return o + QPointF(w * 0.50, h * 0.33);  // CPI button behind the wheel
        case 7: return o + QPointF(w * 0.50, h * 0.43);  // second top button
        case 8: return o + QPointF(w * 0.98, h * 0.35);  // right side, front
        case 9: return o + QPointF(w * 0.97, h * 0.47);  // right side, back
        default: return o;
    }
}

void drawMouse(QPainter& painter, const QRectF& box, int buttons) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const qreal w = box.width(), h = box.height();
    const QPointF o = box.topLeft();
    // p maps a fraction of the box to a point, so the outline scales with the box.
    auto p = [&](qreal fx, qreal fy) { return o + QPointF(w * fx, h * fy); };

    QPainterPath body;
    body.moveTo(p(0.50, 0.0));
    body.cubicTo(p(0.86, 0.0), p(1.0, 0.16), p(0.97, 0.42));
    body.cubicTo(p(0.95, 0.66), p(0.92, 0.98), p(0.50, 1.0));
    body.cubicTo(p(0.08, 0.98), p(0.05, 0.66), p(0.03, 0.42));
    body.cubicTo(p(0.0, 0.16), p(0.14, 0.0), p(0.50, 0.0));
    painter.setPen(QPen(QColor(0x4A, 0x54, 0x5F), 2));
    painter.setBrush(QColor(0x23, 0x28, 0x2E));
    painter.drawPath(body);

    // The split between the two main buttons and the palm.
    painter.setPen(QPen(QColor(0x3A, 0x41, 0x4A), 2));
    // The split stops at 0.08 and starts again at 0.22, leaving the gap the wheel rectangle fills.
    painter.drawLine(p(0.50, 0.0), p(0.50, 0.08));
    painter.drawLine(p(0.50, 0.22), p(0.50, 0.28));
    QPainterPath palm;
    palm.moveTo(p(0.035, 0.40));
    // The palm line runs between the body's sides at 0.40 and bows up to about 0.37 in the middle.
    palm.cubicTo(p(0.30, 0.37), p(0.70, 0.37), p(0.965, 0.40));
    painter.drawPath(palm);

    // Wheel.
    painter.setPen(QPen(QColor(0x4A, 0x54, 0x5F), 1.5));
    painter.setBrush(QColor(0x16, 0x19, 0x1C));
    painter.drawRoundedRect(QRectF(p(0.455, 0.08), p(0.545, 0.22)), 5, 5);
    painter.setPen(QPen(colour::kAccentDim, 1.5));
    // Three ridges at 0.11, 0.145 and 0.18, all inside the wheel.
    for (int i = 0; i < 3; ++i) {
        const qreal y = 0.11 + 0.035 * i;
        painter.drawLine(p(0.475, y), p(0.525, y));
    }
    // The lamp strip along the palm.
    painter.setPen(QPen(colour::kAccentDim, 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(p(0.5, 0.70), p(0.5, 0.88));

    // Side buttons and the buttons behind the wheel.
    painter.setPen(QPen(QColor(0x4A, 0x54, 0x5F), 1.5));
    painter.setBrush(QColor(0x2C, 0x32, 0x39));
    painter.drawRoundedRect(QRectF(p(0.005, 0.30), p(0.06, 0.40)), 3, 3);
    painter.drawRoundedRect(QRectF(p(0.0, 0.42), p(0.055, 0.52)), 3, 3);
    painter.drawRoundedRect(QRectF(p(0.455, 0.30), p(0.545, 0.36)), 3, 3);
    // Button 7's rectangle holds its spot (0.43). At 8 or more, both right-side rectangles appear
    // together, and they hold the spots of 8 (0.35) and 9 (0.47).
    if (buttons >= 7) painter.drawRoundedRect(QRectF(p(0.455, 0.40), p(0.545, 0.46)), 3, 3);
    if (buttons >= 8) {
        painter.drawRoundedRect(QRectF(p(0.94, 0.30), p(0.995, 0.40)), 3, 3);
        painter.drawRoundedRect(QRectF(p(0.945, 0.42), p(1.0, 0.52)), 3, 3);
    }
    painter.restore();
    // The badges come after restore and after the body, so they sit on top, and they use
    // drawBadge's own pen and font.
    for (int b = 1; b <= buttons; ++b) drawBadge(painter, mouseButtonSpot(box, b), b, false);
}

// The number is centred in the 20 px square around the 10 px-radius circle. With strong set, the
// badge has a deep accent fill with text-coloured digits; otherwise it has a dark fill with accent
// digits. save and restore leave the caller's painter as it was.
void drawBadge(QPainter& painter, QPointF centre, int number, bool strong) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(colour::kAccent, 1.5));
    painter.setBrush(strong ? colour::kAccentDeep : QColor(0x12, 0x14, 0x17));
    painter.drawEllipse(centre, 10, 10);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(strong ? colour::kText : colour::kAccent);
    painter.drawText(QRectF(centre.x() - 10, centre.y() - 10, 20, 20), Qt::AlignCenter, QString::number(number));
    painter.restore();
}

void drawBrandMark(QPainter& painter, QPointF at, qreal height) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const qreal w = height * 0.66;
    // The pen grows with the height but never goes below 1.5 px: at 34 it is about 2.6.
    painter.setPen(QPen(colour::kAccent, std::max(1.5, height / 13.0)));
    painter.setBrush(Qt::NoBrush);
    // An x radius of half the width makes the top and bottom fully round.
    painter.drawRoundedRect(QRectF(at.x(), at.y(), w, height), w / 2, w / 2.2);
    painter.drawLine(QPointF(at.x() + w / 2, at.y() + height * 0.16), QPointF(at.x() + w / 2, at.y() + height * 0.34));
    painter.restore();
}

}  // namespace skingen
