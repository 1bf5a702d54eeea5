/*
 * Draws a menu panel as a solid fill in the back colour with a one-pixel border; setStyle stores
 * both colours and schedules a repaint.
 */
#include "keys/ui/MenuPanel.h"

#include <QPainter>

namespace kqm::keys::ui {

// paintEvent covers every pixel, so Qt need not clear first.
MenuPanel::MenuPanel(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void MenuPanel::setStyle(const MenuStyle& style) {
    back_ = style.back;
    border_ = style.border;
    update();
}

void MenuPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), back_);
    painter.setPen(border_);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace kqm::keys::ui
