#include "macros/ui/TextMenu.h"

#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "skin/ui/EditorShell.h"

namespace kqm::macros::ui {
namespace {
constexpr int kButtonHeight = 26;
constexpr int kMinimumWidth = 120;
}  // namespace

TextMenu::TextMenu(const QString& name, std::span<const TextMenuEntry> entries, skin::EditorShell& shell)
    : QFrame(&shell), shell_(shell), entries_(entries) {
    setObjectName(name);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        auto* button = new QPushButton(this);
        button->setObjectName(QLatin1String(entries[i].name));
        button->setFocusPolicy(Qt::NoFocus);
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

void TextMenu::popUp(const QPoint& globalPos) {
    QPoint at = shell_.mapFromGlobal(globalPos);
    at.setX(std::clamp(at.x(), 0, std::max(0, shell_.width() - width())));
    at.setY(std::clamp(at.y(), 0, std::max(0, shell_.height() - height())));
    move(at);
    show();
    raise();
}

}  // namespace kqm::macros::ui
