#include "macros/ui/TextMenu.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "shell/ui/EditorShell.h"

namespace kqm::macros::ui {
namespace {
constexpr int kButtonHeight = 26;
constexpr int kMinimumWidth = 120;
}  // namespace

TextMenu::TextMenu(const QString& name, std::span<const TextMenuEntry> entries, shell::ui::EditorShell& shell)
    : QFrame(&shell), shell_(shell), entries_(entries) {
    setObjectName(name);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        auto* button = new QPushButton(this);
        button->setObjectName(QLatin1String(entries[i].name));
        button->setFocusPolicy(Qt::StrongFocus);
        button->installEventFilter(this);
        button->setFixedHeight(kButtonHeight);
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QPushButton::clicked, this, [this, i] {
            hide();
            emit triggered(static_cast<int>(i));
        });
        column->addWidget(button);
        buttons_.push_back(button);
    }
    hide();
}

void TextMenu::apply(const MacroStyle& style) {
    setStyleSheet(QStringLiteral("#%1 { background: %2; border: 1px solid %3; }")
                      .arg(objectName(), style.buttonBack.name(), style.border.name()) +
                  style.textButtonSheet());
    int width = kMinimumWidth;
    const QFontMetrics metrics(style.font);
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i]->setFont(style.font);
        buttons_[i]->setText(shell_.langText(entries_[i].textKey));
        width = std::max(width, metrics.horizontalAdvance(buttons_[i]->text()) + 28);
    }
    setFixedSize(width, static_cast<int>(buttons_.size()) * kButtonHeight + 2);
}

void TextMenu::popUp(const QPoint& globalPos, bool takeFocus) {
    QPoint at = shell_.mapFromGlobal(globalPos);
    at.setX(std::clamp(at.x(), 0, std::max(0, shell_.width() - width())));
    at.setY(std::clamp(at.y(), 0, std::max(0, shell_.height() - height())));
    move(at);
    QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr || !isAncestorOf(focused)) opener_ = focused;
    show();
    raise();
    const int first = enabledEntry(-1, keys::ui::MenuMove::Next);
    if (takeFocus && first >= 0) buttons_[static_cast<std::size_t>(first)]->setFocus(Qt::PopupFocusReason);
}

int TextMenu::enabledEntry(int from, keys::ui::MenuMove move) const {
    const int count = static_cast<int>(buttons_.size());
    int at = from;
    // Stepping past the disabled entries; First and Last go on from their end inwards.
    auto step = move;
    for (int tried = 0; tried < count; ++tried) {
        at = keys::ui::steppedIndex(at, count, step);
        if (at < 0 || buttons_[static_cast<std::size_t>(at)]->isEnabled()) return at;
        if (step == keys::ui::MenuMove::First) step = keys::ui::MenuMove::Next;
        if (step == keys::ui::MenuMove::Last) step = keys::ui::MenuMove::Previous;
    }
    return -1;
}

bool TextMenu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QFrame::eventFilter(watched, event);
    const auto found = std::ranges::find(buttons_, watched);
    if (found == buttons_.end()) return QFrame::eventFilter(watched, event);
    using keys::ui::MenuMove;
    const MenuMove move = keys::ui::menuMoveOf(static_cast<QKeyEvent*>(event)->key());
    switch (move) {
        case MenuMove::Previous:
        case MenuMove::Next:
        case MenuMove::First:
        case MenuMove::Last: {
            const int to = enabledEntry(static_cast<int>(found - buttons_.begin()), move);
            if (to >= 0) buttons_[static_cast<std::size_t>(to)]->setFocus(Qt::TabFocusReason);
            return true;
        }
        case MenuMove::Choose: (*found)->click(); return true;
        case MenuMove::Close: hide(); return true;
        case MenuMove::Open:
        case MenuMove::Back: return true;  // a menu without submenus
        case MenuMove::None: return QFrame::eventFilter(watched, event);
    }
    return QFrame::eventFilter(watched, event);
}

void TextMenu::hideEvent(QHideEvent* event) {
    QWidget* focused = QApplication::focusWidget();
    if (focused != nullptr && isAncestorOf(focused) && opener_ != nullptr) opener_->setFocus(Qt::PopupFocusReason);
    QFrame::hideEvent(event);
}

}  // namespace kqm::macros::ui
