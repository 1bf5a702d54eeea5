/*
 * Works out the top-left points at which menus open. Each function tests whether the menu fits
 * beside its opener and otherwise mirrors it to the other side. For example, a label at (100, 50)
 * of size 40x20 with a 176x170 menu in an 800x600 window fits on both axes (316 < 800 and 240 <
 * 600), so the menu opens at the label's centre (120, 60).
 */
#include "keys/ui/MenuPlacement.h"

namespace kqm::keys::ui {

QPoint mainMenuAtLabel(const QRect& label, QSize menu, QSize window) {
    const int centreX = label.left() + label.width() / 2;
    const int middleY = label.top() + label.height() / 2;
    // The test uses the label's right edge, while the chosen x is the centre, or the centre minus
    // the menu's width.
    const int x = label.left() + label.width() + menu.width() < window.width() ? centreX : centreX - menu.width();
    const int y = label.top() + label.height() + menu.height() < window.height() ? middleY : middleY - menu.height();
    return {x, y};
}

QPoint mainMenuAtEngineerButton(const QRect& button, int groupTop, const QRect& pageControl, QSize menu) {
    const int x = button.left() + menu.width() <= pageControl.width()
                      ? button.left() + 10
                      : button.left() + button.width() - menu.width() + 10;
    // Adds the page control's and the group's tops to reach window coordinates, then puts the
    // menu's bottom 38 pixels below the button's top.
    const int y = button.top() + pageControl.top() + groupTop - menu.height() + 38;
    return {x, y};
}

QPoint submenuAtHeading(const QRect& heading, const QRect& main, int specialWidth, QSize submenu, QSize window) {
    // The fit test adds the special-key menu's width to the main menu, not the submenu's width.
    const int x = main.left() + main.width() + specialWidth < window.width()
                      ? main.left() + heading.left() + heading.width() + 2
                      : main.left() - submenu.width();
    const int top = heading.top() + main.top();
    const int y =
        top + heading.height() + submenu.height() < window.height() ? top : top + heading.height() - submenu.height();
    return {x, y};
}

QPoint cpiMenuAtHeading(const QRect& heading, const QRect& main, const QRect& special, QSize cpi, QSize pcMenu,
                        QSize window) {
    // The fit test sums the main, special and CPI widths; the fallback steps left by the
    // PC-function menu's width.
    const int x = main.left() + main.width() + special.width() + cpi.width() < window.width()
                      ? heading.left() + special.left() + heading.width() + 2
                      : special.left() - pcMenu.width();
    const int top = heading.top() + special.top();
    const int y = top + cpi.height() < window.height() ? top : top + heading.height() - pcMenu.height();
    return {x, y};
}

}  // namespace kqm::keys::ui
