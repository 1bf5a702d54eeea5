#include "macros/ui/MacroListBox.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include "macros/EventLines.h"
#include "skin/ui/SkinPictures.h"

namespace kqm::macros::ui {
namespace {

/// Where a row's text begins, right of its kind icon.
constexpr int kEventTextLeft = 45;
constexpr int kNameTextLeft = 8;

class RowPainter : public QStyledItemDelegate {
public:
    RowPainter(const MacroListBox& list, MacroListBox::Rows rows, const skin::SkinPictures& pictures)
        : QStyledItemDelegate(const_cast<MacroListBox*>(&list)), list_(list), rows_(rows), pictures_(pictures) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const MacroStyle& style = list_.style();
        const bool selected = (option.state & QStyle::State_Selected) != 0;
        painter->fillRect(option.rect, selected ? style.selectedBack : style.listBack);
        const QString row = index.data(Qt::DisplayRole).toString();
        QRect textArea = option.rect.adjusted(kNameTextLeft, 0, -4, 0);
        const QString text = list_.shownText(row);
        if (rows_ == Rows::Events) {
            const std::string line = row.toStdString();
            if (const auto kind = lineKind(line)) {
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

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), list_.style().rowHeight};
    }

private:
    using Rows = MacroListBox::Rows;
    const MacroListBox& list_;
    Rows rows_;
    const skin::SkinPictures& pictures_;
};

}  // namespace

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

void MacroListBox::setRepeatDisplay(RepeatDisplay repeat) {
    repeat_ = repeat;
    viewport()->update();
}

QString MacroListBox::shownText(const QString& row) const {
    if (rows_ == Rows::Names) return row;
    return QString::fromStdString(rowText(row.toStdString(), repeat_));
}

QString MacroListBox::shownText(int row) const {
    const QListWidgetItem* shown = item(row);
    return shown != nullptr ? shownText(shown->text()) : QString();
}

void MacroListBox::setRows(const QStringList& rows) {
    clear();
    addItems(rows);
}

QStringList MacroListBox::rows() const {
    QStringList out;
    for (int i = 0; i < count(); ++i) out << item(i)->text();
    return out;
}

int MacroListBox::selectedRow() const {
    const auto selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.front());
}

void MacroListBox::selectRow(int row) {
    if (row < 0 || row >= count()) {
        clearSelection();
        return;
    }
    setCurrentRow(row);
    scrollToItem(item(row));
}

void MacroListBox::restoreView(int topRow, int row) {
    if (topRow >= 0 && topRow < count()) scrollToItem(item(topRow), QAbstractItemView::PositionAtTop);
    selectRow(row);
}

void MacroListBox::mousePressEvent(QMouseEvent* event) {
    const int row = indexAt(event->position().toPoint()).row();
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

void MacroListBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) emit menuRequested(event->globalPosition().toPoint());
}

void MacroListBox::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

}  // namespace kqm::macros::ui
