/*
 * Implements a transparent, clickable caption. Pointer enter, leave and a left-button release
 * inside it become signals, and Return, Enter or Space emit clicked when a mouse click at its
 * centre would reach it. A property on the window decides focus: while it is set, new captions
 * take no focus, and reachByKeyboard clears it and gives Tab focus to the captions already made.
 * The focus frame is drawn over the label's own painting and repainted on each focus change.
 */
#include "skin/ui/SkinLabel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace kqm::skin {
namespace {

// Dynamic property on the top-level window, true while its captions wait for keyboard focus.
constexpr const char* kFocusOnDemand = "kqmFocusOnDemand";

bool waitsForKeyboard(const QWidget* parent) {
    return parent != nullptr && parent->window()->property(kFocusOnDemand).toBool();
}

}  // namespace

SkinLabel::SkinLabel(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::PointingHandCursor);
    // Tab only: a mouse click gives no focus, so no frame appears under the pointer.
    setFocusPolicy(waitsForKeyboard(parent) ? Qt::NoFocus : Qt::TabFocus);
}

void SkinLabel::focusOnDemand(QWidget* window) { window->setProperty(kFocusOnDemand, true); }

void SkinLabel::reachByKeyboard(QWidget* window) {
    // Works only once per window: after the property is cleared, the constructor gives later
    // captions TabFocus itself.
    if (!window->property(kFocusOnDemand).toBool()) return;
    window->setProperty(kFocusOnDemand, false);
    for (SkinLabel* label : window->findChildren<SkinLabel*>()) {
        // Captions that belong to a nested top-level window keep their own policy.
        if (label->window() == window) label->setFocusPolicy(Qt::TabFocus);
    }
}

void SkinLabel::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    emit entered();
}

void SkinLabel::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    emit left();
}

void SkinLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // A release outside the label, after dragging off it, is not a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

bool SkinLabel::reachable() const {
    const QWidget* top = window();
    // The deepest widget at the centre; walking up its parents tells whether it is this label or a
    // child of it, rather than something lying over it.
    const QWidget* hit = top->childAt(mapTo(top, rect().center()));
    while (hit != nullptr && hit != this) hit = hit->parentWidget();
    return hit == this && !testAttribute(Qt::WA_TransparentForMouseEvents);
}

void SkinLabel::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Auto-repeat is ignored, so holding the key clicks once. The key is accepted even when the
    // label is unreachable, so it does not pass on to the parent.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && !event->isAutoRepeat()) {
        if (reachable()) emit clicked();
        event->accept();
        return;
    }
    QLabel::keyPressEvent(event);
}

void SkinLabel::focusInEvent(QFocusEvent* event) {
    QLabel::focusInEvent(event);
    update();
}

void SkinLabel::focusOutEvent(QFocusEvent* event) {
    QLabel::focusOutEvent(event);
    update();
}

void SkinLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!hasFocus()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A dashed 1.5-pixel frame inset by one pixel, so the antialiased stroke stays inside the
    // widget.
    painter.setPen(QPen(QColor(0x22, 0xc3, 0xe6), 1.5, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
}

}  // namespace kqm::skin
