#pragma once
// Small drawings: the event-kind icons of the macro event list, the loading animation, the mouse
// drawing of the button pages and the brand mark of the title bar.

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRectF>

namespace skingen {

/// Event-kind icon 0..8: pause, press, release, X move +, X move -, Y move +, Y move -, repeat start, repeat end.
[[nodiscard]] QImage macroKindIcon(int kind);

/// Frame `frame` of `frames` of the loading animation, on a see-through ground.
[[nodiscard]] QImage loadingFrame(int frame, int frames);

/// Where the mouse drawing puts the centre of button 1..9 when drawn into `box`.
[[nodiscard]] QPointF mouseButtonSpot(const QRectF& box, int button);

/// The mouse seen from above, with buttons 1..`buttons` marked at mouseButtonSpot().
void drawMouse(QPainter& painter, const QRectF& box, int buttons);

/// A numbered round badge centred on `centre`.
void drawBadge(QPainter& painter, QPointF centre, int number, bool strong);

/// The brand mark: a small mouse outline in the accent colour, `height` pixels high, top left at `at`.
void drawBrandMark(QPainter& painter, QPointF at, qreal height);

}  // namespace skingen
