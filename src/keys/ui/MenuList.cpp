#include "keys/ui/MenuList.h"

#include <algorithm>

namespace kqm::keys::ui {

MenuList::MenuList(const QString& name, QWidget* parent) : QListWidget(parent) {
    setObjectName(name);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(true);
    setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { emit rowClicked(row(item)); });
    hide();
}

void MenuList::setStyle(const MenuStyle& style) {
    style_ = style;
    setFont(style.font);
    const auto rgb = [](const QColor& c) { return c.name(QColor::HexRgb); };
    setStyleSheet(QStringLiteral("QListWidget { background: %1; color: %2; border: 1px solid %3; outline: none; }"
                                 "QListWidget::item { height: %4px; padding-left: 6px; border: none; }"
                                 "QListWidget::item:hover { background: %5; color: %6; }"
                                 "QScrollBar:vertical { background: %1; width: 8px; margin: 0; }"
                                 "QScrollBar::handle:vertical { background: %3; min-height: 24px; border-radius: 3px; }"
                                 "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                                 "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
                      .arg(rgb(style.back), rgb(style.text), rgb(style.border))
                      .arg(style.macroRowHeight)
                      .arg(rgb(style.selectedBack), rgb(style.selectedText)));
    resizeToRows();
}

void MenuList::setRows(const QStringList& rows) {
    clear();
    addItems(rows);
    for (int i = 0; i < count(); ++i) item(i)->setSizeHint(QSize(0, style_.macroRowHeight));
    resizeToRows();
}

QStringList MenuList::rows() const {
    QStringList out;
    for (int i = 0; i < count(); ++i) out << item(i)->text();
    return out;
}

void MenuList::resizeToRows() {
    const int visible = std::clamp(count(), 1, kMaxVisibleRows);
    resize(style_.otherWidth, visible * style_.macroRowHeight + 2);
}

}  // namespace kqm::keys::ui
