/*
 * A hidden, frameless list used as a submenu. It takes the focus only through enterByKeyboard, and
 * it reports choices through rowClicked, both for a mouse click and for Enter or Space on the
 * current row. Left and Escape report backRequested. setStyle and setRows both end in
 * resizeToRows, so the height follows the row height of the current style and the number of rows.
 * Hiding clears the current row, so a list that opens again starts with no row chosen.
 */
#include "keys/ui/MenuList.h"

#include <QKeyEvent>
#include <algorithm>

#include "keys/ui/MenuKeys.h"

namespace kqm::keys::ui {

MenuList::MenuList(const QString& name, QWidget* parent) : QListWidget(parent) {
    setObjectName(name);
    // The current row is the selected one; the list takes the focus only from the keyboard.
    setSelectionMode(QAbstractItemView::SingleSelection);
    // NoFocus keeps clicks from taking the focus; the explicit setFocus in enterByKeyboard still
    // gives it.
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(true);
    // Tracking lets the hover colour follow the pointer without a button pressed.
    setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
    // The clicked item is turned into its row index for listeners.
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { emit rowClicked(row(item)); });
    hide();
}

void MenuList::setStyle(const MenuStyle& style) {
    style_ = style;
    setFont(style.font);
    const auto rgb = [](const QColor& c) { return c.name(QColor::HexRgb); };
    // The chained arg calls fill the lowest placeholders first: %1 to %3 with the back, text and
    // border colours (the border also colours the scroll handle), %4 with the row height, and %5
    // and %6 with the selected colours.
    setStyleSheet(QStringLiteral("QListWidget { background: %1; color: %2; border: 1px solid %3; outline: none; }"
                                 "QListWidget::item { height: %4px; padding-left: 6px; border: none; }"
                                 "QListWidget::item:hover, QListWidget::item:selected { background: %5; color: %6; }"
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
    // Each item's height hint matches macroRowHeight, so the arithmetic in resizeToRows fits the
    // rows.
    for (int i = 0; i < count(); ++i) item(i)->setSizeHint(QSize(0, style_.macroRowHeight));
    resizeToRows();
}

QStringList MenuList::rows() const {
    QStringList out;
    for (int i = 0; i < count(); ++i) out << item(i)->text();
    return out;
}

void MenuList::enterByKeyboard() {
    // An empty list gets no current row, but it still takes the focus.
    setCurrentRow(count() > 0 ? 0 : -1);
    setFocus(Qt::OtherFocusReason);
}

void MenuList::keyPressEvent(QKeyEvent* event) {
    const MenuMove move = menuMoveOf(event->key());
    switch (move) {
        case MenuMove::None: QListWidget::keyPressEvent(event); return;
        case MenuMove::Previous:
        case MenuMove::Next:
        case MenuMove::First:
        case MenuMove::Last: {
            // steppedIndex gives -1 only for an empty list, and then the current row is left
            // alone.
            const int row = steppedIndex(currentRow(), count(), move);
            if (row >= 0) setCurrentRow(row);
            break;
        }
        case MenuMove::Choose:
            // Auto-repeat is ignored, so holding Enter emits a single rowClicked.
            if (currentRow() >= 0 && !event->isAutoRepeat()) emit rowClicked(currentRow());
            break;
        // Right has nothing to open in a list, but it is still accepted below.
        case MenuMove::Open: break;
        case MenuMove::Back:
        case MenuMove::Close: emit backRequested(); break;
    }
    // Every menu key is accepted here, so none of them reaches the parent.
    event->accept();
}

void MenuList::hideEvent(QHideEvent* event) {
    // A list opened again shows no row chosen until a key or the pointer chooses one.
    setCurrentRow(-1);
    clearSelection();
    QListWidget::hideEvent(event);
}

void MenuList::resizeToRows() {
    // The height counts 1 to 12 rows plus the two 1-pixel borders; e.g. 30 rows at 20 pixels give
    // 12 * 20 + 2 = 242, and an empty list is one row high.
    const int visible = std::clamp(count(), 1, kMaxVisibleRows);
    resize(style_.otherWidth, visible * style_.macroRowHeight + 2);
}

}  // namespace kqm::keys::ui
