/*
 * Draws and drives the two macro lists. A RowPainter delegate paints each row from the list's
 * current style: for event rows it adds the line's kind icon and takes the text from shownText.
 * Mouse and key handlers all lead into pressRow. It selects the row and emits rowPressed, or
 * clears the selection and emits pressedBelowRows when nothing is under the pointer. Menu requests
 * leave as menuRequested, either from a right-button release or from the menu keys. setStyle feeds
 * the delegate, the style sheet and the row height through the shared style_ member.
 */
#include "macros/ui/MacroListBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>
#include <array>

#include "macros/EventLines.h"
#include "skin/ui/SkinPictures.h"

namespace kqm::macros::ui {
namespace {

/// Where a row's text begins, right of its kind icon.
constexpr int kEventTextLeft = 45;
// Left inset of name rows' text; event rows use kEventTextLeft instead, which leaves room for the
// icon.
constexpr int kNameTextLeft = 8;

/// The keys that open a list's menu, as the right button does.
constexpr std::array<QKeyCombination, 2> kMenuKeys{
    QKeyCombination(Qt::NoModifier, Qt::Key_Menu),
    QKeyCombination(Qt::ShiftModifier, Qt::Key_F10),
};

// Paints each row itself instead of using the base delegate's drawing: a background chosen by the
// selection state, an optional kind icon, then the text elided to fit. It holds references to the
// list and the pictures, so both must outlive it; the list is also its Qt parent.
class RowPainter : public QStyledItemDelegate {
public:
    RowPainter(const MacroListBox& list, MacroListBox::Rows rows, const skin::SkinPictures& pictures)
        : QStyledItemDelegate(const_cast<MacroListBox*>(&list)), list_(list), rows_(rows), pictures_(pictures) {}

    // The item stores the raw row, a name or an event line. shownText turns it into the drawn text
    // at paint time, so the model never holds display text.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const MacroStyle& style = list_.style();
        const bool selected = (option.state & QStyle::State_Selected) != 0;
        painter->fillRect(option.rect, selected ? style.selectedBack : style.listBack);
        const QString row = index.data(Qt::DisplayRole).toString();
        // Event rows replace this area below. With a row height of 30, the icon spans x + 4 to x +
        // 34 and the text starts at x + 45.
        QRect textArea = option.rect.adjusted(kNameTextLeft, 0, -4, 0);
        const QString text = list_.shownText(row);
        if (rows_ == Rows::Events) {
            const std::string line = row.toStdString();
            // A line with no recognised kind gets no icon but keeps the same text inset, so all
            // event texts line up.
            if (const auto kind = lineKind(line)) {
                // The picture name is MacroKind followed by the kind's enum value, so a kind with
                // value 3 loads MacroKind3.
                const QPixmap icon = pictures_.pixmap(QStringLiteral("MacroKind%1").arg(static_cast<int>(*kind)));
                const int side = option.rect.height();
                painter->drawPixmap(QRect(option.rect.left() + 4, option.rect.top(), side, side), icon);
            }
            textArea = option.rect.adjusted(kEventTextLeft, 0, -4, 0);
        }
        painter->setFont(style.listFont);
        painter->setPen(style.text);
        painter->drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter,
                          painter->fontMetrics().elidedText(text, Qt::ElideRight, textArea.width()));
    }

    // Every row takes the style's rowHeight whatever its content. The view's uniform item sizes
    // rely on this being equal for all rows.
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), list_.style().rowHeight};
    }

private:
    using Rows = MacroListBox::Rows;
    const MacroListBox& list_;
    Rows rows_;
    const skin::SkinPictures& pictures_;
};

}  // namespace

// The delegate is owned by the list as its Qt parent. The built-in context menu is turned off
// because menus are raised through menuRequested.
MacroListBox::MacroListBox(const QString& name, Rows rows, const skin::SkinPictures& pictures, QWidget* parent)
    : QListWidget(parent), rows_(rows) {
    setObjectName(name);
    setItemDelegate(new RowPainter(*this, rows, pictures));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(true);
    setFrameShape(QFrame::NoFrame);
    setContextMenuPolicy(Qt::NoContextMenu);
}

// The sheet paints the list and the scroll bar with listBack and the handle with border, and gives
// the arrow buttons zero height. doItemsLayout makes the view drop its cached uniform row size,
// since rowHeight may have changed.
void MacroListBox::setStyle(const MacroStyle& style) {
    style_ = style;
    setStyleSheet(
        QStringLiteral("QListWidget { background: %1; border: none; outline: none; }"
                       " QScrollBar:vertical { background: %1; width: 10px; }"
                       " QScrollBar::handle:vertical { background: %2; border-radius: 4px; min-height: 20px; }"
                       " QScrollBar::add-line, QScrollBar::sub-line { height: 0; }")
            .arg(style.listBack.name(), style.border.name()));
    doItemsLayout();
    viewport()->update();
}

// Only event texts depend on this, and they are computed when painting, so a repaint is enough.
void MacroListBox::setRepeatDisplay(RepeatDisplay repeat) {
    repeat_ = repeat;
    viewport()->update();
}

// Names pass through unchanged; event lines go through rowText with the current repeat display.
QString MacroListBox::shownText(const QString& row) const {
    if (rows_ == Rows::Names) return row;
    return QString::fromStdString(rowText(row.toStdString(), repeat_));
}

// An out-of-range row gives an empty string instead of failing.
QString MacroListBox::shownText(int row) const {
    const QListWidgetItem* shown = item(row);
    return shown != nullptr ? shownText(shown->text()) : QString();
}

// clear also drops the selection, so callers reselect afterwards.
void MacroListBox::setRows(const QStringList& rows) {
    clear();
    addItems(rows);
}

QStringList MacroListBox::rows() const {
    QStringList out;
    for (int i = 0; i < count(); ++i) out << item(i)->text();
    return out;
}

// Single selection mode leaves at most one selected item.
int MacroListBox::selectedRow() const {
    const auto selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.front());
}

// Any out-of-range row, -1 included, clears the selection. A valid one becomes current and is
// scrolled into view. No signal of this class is emitted.
void MacroListBox::selectRow(int row) {
    if (row < 0 || row >= count()) {
        clearSelection();
        return;
    }
    setCurrentRow(row);
    scrollToItem(item(row));
}

// The top row is scrolled to first. selectRow's scroll then moves the view only if the selected
// row is outside it. A topRow past the last row is ignored.
void MacroListBox::restoreView(int topRow, int row) {
    if (topRow >= 0 && topRow < count()) scrollToItem(item(topRow), QAbstractItemView::PositionAtTop);
    selectRow(row);
}

// Row -1 comes from indexAt on empty space. The list still takes focus there, although no row
// becomes selected.
void MacroListBox::pressRow(int row) {
    if (row < 0) {
        clearSelection();
        setFocus(Qt::MouseFocusReason);
        emit pressedBelowRows();
        return;
    }
    // Both buttons select the row under the pointer.
    selectRow(row);
    emit rowPressed(row);
}

// The base handler is not called, so every button, left, right or middle, goes straight to
// pressRow and skips the view's own press handling.
void MacroListBox::mousePressEvent(QMouseEvent* event) { pressRow(indexAt(event->position().toPoint()).row()); }

// The menu is asked for on release, after the press has already selected the row under the
// pointer.
void MacroListBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) emit menuRequested(event->globalPosition().toPoint(), false);
}

void MacroListBox::keyPressEvent(QKeyEvent* event) {
    // The keys that move to another row, and where they move (the moves are the view's own).
    struct RowKey {
        int key;
        CursorAction move;
    };
    // Moves apply only without modifiers. Shift+Down, for example, falls through to the base
    // handler.
    static constexpr std::array<RowKey, 6> kRowKeys{{
        {Qt::Key_Up, MoveUp},
        {Qt::Key_Down, MoveDown},
        {Qt::Key_Home, MoveHome},
        {Qt::Key_End, MoveEnd},
        {Qt::Key_PageUp, MovePageUp},
        {Qt::Key_PageDown, MovePageDown},
    }};
    const auto rowKey = std::ranges::find(kRowKeys, event->key(), &RowKey::key);
    if (rowKey != kRowKeys.end() && event->modifiers() == Qt::NoModifier) {
        // moveCursor only computes the target index; pressRow then selects it. A move that lands
        // on the selected row, such as Up on row 0, emits nothing.
        const int row = moveCursor(rowKey->move, event->modifiers()).row();
        if (row >= 0 && row != selectedRow()) pressRow(row);
        event->accept();
        return;
    }
    // The keypad flag is dropped so that the keypad Menu key matches. Other modifiers must match
    // exactly, so Ctrl+Shift+F10 does not open the menu.
    const QKeyCombination pressed(event->modifiers() & ~Qt::KeypadModifier, Qt::Key(event->key()));
    if (std::ranges::find(kMenuKeys, pressed) != kMenuKeys.end()) {
        // As a right click on the selected row; without one, the menu opens at the top of the list.
        const int row = selectedRow();
        // A default QPoint is the viewport's top-left corner, used when no row is selected.
        QPoint at;
        if (row >= 0) {
            pressRow(row);
            const QRect shown = visualItemRect(item(row));
            // The point handed on is the bottom centre of the selected row.
            at = QPoint(shown.center().x(), shown.bottom());
        }
        emit menuRequested(viewport()->mapToGlobal(at), true);
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

// A double click counts as one more press, so rowPressed is emitted again for the row under the
// pointer.
void MacroListBox::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

}  // namespace kqm::macros::ui
