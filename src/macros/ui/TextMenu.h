#pragma once
// A pop-up menu of the macro page (Pnl_PCMacro, Pnl_DevContent): a column of text buttons in the page's
// button colours, shown at the pointer. The buttons come from a table of object names and text keys.
// The keys of the function menu work here too (keys/ui/MenuKeys): Up, Down, Home and End move among the
// enabled entries, Enter and Space choose, Escape closes. The entry holding the focus is the current
// one (hover colours and a focus frame); a menu hidden while it holds the focus gives it back to the
// widget that had it when the menu opened.

#include <QFrame>
#include <QPointer>
#include <span>
#include <vector>

#include "keys/ui/MenuKeys.h"
#include "macros/ui/MacroStyle.h"

class QPushButton;

namespace kqm::shell::ui {
class EditorShell;
}

namespace kqm::macros::ui {

struct TextMenuEntry {
    const char* name;     ///< the button's object name ("Btn_NewMacro")
    const char* textKey;  ///< its language text ("Str432")
};

class TextMenu : public QFrame {
    Q_OBJECT
public:
    TextMenu(const QString& name, std::span<const TextMenuEntry> entries, shell::ui::EditorShell& shell);

    /// Captions and colours of the current language and layout.
    void apply(const MacroStyle& style);
    /// Shows the menu with its top left corner at `globalPos`, kept inside the window; with `takeFocus`
    /// its first enabled entry takes the focus.
    void popUp(const QPoint& globalPos, bool takeFocus = false);
    [[nodiscard]] QPushButton* button(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }

signals:
    /// Entry `index` of the table was clicked (the menu hides first).
    void triggered(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    /// The enabled entry a menu move reaches from `from`; -1 when none is enabled.
    [[nodiscard]] int enabledEntry(int from, keys::ui::MenuMove move) const;

    shell::ui::EditorShell& shell_;
    QPointer<QWidget> opener_;  ///< had the focus when the menu opened
    std::span<const TextMenuEntry> entries_;
    std::vector<QPushButton*> buttons_;
};

}  // namespace kqm::macros::ui
