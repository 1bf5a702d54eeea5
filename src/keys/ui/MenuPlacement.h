#pragma once
// Where the function menu and its submenus open, so that they stay inside the window: beside the clicked
// label or button when there is room, else turned to the other side. All rectangles are in the window's
// coordinates unless said otherwise.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace kqm::keys::ui {

/// The main menu opened from a button label: its corner at the label's centre, moved left by the menu's
/// width when it would pass the right edge and up by its height when it would pass the bottom.
[[nodiscard]] QPoint mainMenuAtLabel(const QRect& label, QSize menu, QSize window);

/// The main menu opened from an engineer-page key button (`button` relative to its group, which sits
/// `groupTop` below the top of the page control `pageControl`): above the button, turned left when it
/// would pass the page control's width.
[[nodiscard]] QPoint mainMenuAtEngineerButton(const QRect& button, int groupTop, const QRect& pageControl, QSize menu);

/// A submenu of a main menu heading (`heading` relative to the main menu): right of the heading when the
/// main menu and a special-key menu fit beside each other, else left of the main menu; aligned with the
/// heading's top, or with its bottom when it would pass the window's bottom.
[[nodiscard]] QPoint submenuAtHeading(const QRect& heading, const QRect& main, int specialWidth, QSize submenu,
                                      QSize window);

/// The CPI key submenu of the special-key menu's heading (`heading` relative to the special-key menu).
/// When it does not fit, it turns by the size of the PC-function menu, which has the CPI menu's size.
[[nodiscard]] QPoint cpiMenuAtHeading(const QRect& heading, const QRect& main, const QRect& special, QSize cpi,
                                      QSize pcMenu, QSize window);

}  // namespace kqm::keys::ui
