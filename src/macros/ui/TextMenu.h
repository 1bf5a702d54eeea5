#pragma once
// A pop-up menu of the macro page (Pnl_PCMacro, Pnl_DevContent): a column of text buttons in the page's
// button colours, shown at the pointer. The buttons come from a table of object names and text keys.

#include <QFrame>
#include <span>
#include <vector>

#include "macros/ui/MacroStyle.h"

class QPushButton;

namespace kqm::skin {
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
    TextMenu(const QString& name, std::span<const TextMenuEntry> entries, skin::EditorShell& shell);

    /// Captions and colours of the current language and layout.
    void apply(const MacroStyle& style);
    /// Shows the menu with its top left corner at `globalPos`, kept inside the window.
    void popUp(const QPoint& globalPos);
    [[nodiscard]] QPushButton* button(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }

signals:
    /// Entry `index` of the table was clicked (the menu hides first).
    void triggered(int index);

private:
    skin::EditorShell& shell_;
    std::span<const TextMenuEntry> entries_;
    std::vector<QPushButton*> buttons_;
};

}  // namespace kqm::macros::ui
