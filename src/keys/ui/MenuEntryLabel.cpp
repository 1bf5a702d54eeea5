/*
 * A caption of the function menu, built from an entry spec that it holds by reference, so the spec
 * must outlive the label. Every colour change goes through applyColours, which setStyle,
 * setHighlighted and both focus events call; the caption looks selected while it is highlighted or
 * holds the focus. A heading also gets a ">>" mark label, recoloured together with the caption.
 * Menu keys are turned into the moved signal, except Enter and Space on an entry that is not a
 * heading, which pass to SkinLabel.
 */
#include "keys/ui/MenuEntryLabel.h"

#include <QKeyEvent>
#include <QPalette>

namespace kqm::keys::ui {
namespace {

// Entries sit on the panel's colour; only the highlighted one paints a background of its own.
void paint(QLabel* label, const QColor& text, const QColor& back, bool filled) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Window, back);
    label->setPalette(palette);
    label->setAutoFillBackground(filled);
}

}  // namespace

MenuEntryLabel::MenuEntryLabel(const MenuEntrySpec& spec, QWidget* parent) : skin::SkinLabel(parent), spec_(spec) {
    setObjectName(QString::fromLatin1(spec.control.data(), static_cast<qsizetype>(spec.control.size())));
    setProperty("tag", spec.tag);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The panel paints the menu colour; a highlighted entry paints its own background over it.
    setAttribute(Qt::WA_TranslucentBackground, false);
    setAttribute(Qt::WA_NoSystemBackground, false);
    if (!spec.mark.empty()) {
        // The mark is created on the parent, so it is a sibling of the caption and not its child;
        // QPointer turns null if the parent deletes it.
        mark_ = new QLabel(QStringLiteral(">>"), parent);
        mark_->setObjectName(QString::fromLatin1(spec.mark.data(), static_cast<qsizetype>(spec.mark.size())));
        mark_->setAlignment(Qt::AlignCenter);
        mark_->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

void MenuEntryLabel::setStyle(const MenuStyle& style) {
    style_ = style;
    setFont(style.font);
    if (mark_) mark_->setFont(style.font);
    applyColours();
}

void MenuEntryLabel::setHighlighted(bool on) {
    // A repeated call with the same state returns early and does not repaint.
    if (highlighted_ == on) return;
    highlighted_ = on;
    applyColours();
}

bool MenuEntryLabel::showsSelected() const { return highlighted_ || hasFocus(); }

void MenuEntryLabel::applyColours() {
    const bool selected = showsSelected();
    const QColor& text = selected ? style_.selectedText : style_.text;
    // The background colour is always the selected one, but it is painted only while selected;
    // otherwise the panel shows through.
    paint(this, text, style_.selectedBack, selected);
    if (mark_) {
        paint(mark_, text, style_.selectedBack, selected);
        // Keeps the mark stacked above its siblings, the caption included, after a repaint.
        mark_->raise();
    }
}

void MenuEntryLabel::keyPressEvent(QKeyEvent* event) {
    const MenuMove move = menuMoveOf(event->key());
    // Enter on a leaf goes to SkinLabel as on any caption; Enter on a heading becomes
    // moved(Choose), and so does any other menu key on any entry.
    if (move == MenuMove::None || (move == MenuMove::Choose && spec_.role != EntryRole::Heading)) {
        skin::SkinLabel::keyPressEvent(event);
        return;
    }
    // Accepting stops the key from also reaching the parent.
    event->accept();
    emit moved(move);
}

void MenuEntryLabel::focusInEvent(QFocusEvent* event) {
    // Focus changes the outcome of showsSelected, so colours are reapplied after the base handler.
    skin::SkinLabel::focusInEvent(event);
    applyColours();
}

void MenuEntryLabel::focusOutEvent(QFocusEvent* event) {
    skin::SkinLabel::focusOutEvent(event);
    applyColours();
}

}  // namespace kqm::keys::ui
