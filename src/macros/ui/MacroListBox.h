#pragma once
// The owner-drawn lists of the macro page: the library's macro names (LB_PCMacroName) and the event
// rows of the macro being edited (LB_macro), whose row i shows event line i + 1 with its kind's icon.
// A right-button press selects the row under the pointer like a left click, a press below the last row
// clears the selection, and releasing the right button asks for the list's pop-up menu. The keyboard
// does the same: Up, Down, Home, End, Page Up and Page Down press the row they reach, the Menu key and
// Shift+F10 press the selected row and ask for the menu there.

#include <QListWidget>

#include "macros/EventLines.h"
#include "macros/ui/MacroStyle.h"

namespace kqm::skin {
class SkinPictures;
}

namespace kqm::macros::ui {

class MacroListBox : public QListWidget {
    Q_OBJECT
public:
    enum class Rows { Names, Events };

    MacroListBox(const QString& name, Rows rows, const skin::SkinPictures& pictures, QWidget* parent);

    void setStyle(const MacroStyle& style);
    [[nodiscard]] const MacroStyle& style() const { return style_; }
    /// How event rows show a repeat start: the count (macros) or the stored byte (fire macros).
    void setRepeatDisplay(RepeatDisplay repeat);
    /// The text row `row` shows: the name, or the text drawn from the event line.
    [[nodiscard]] QString shownText(int row) const;
    [[nodiscard]] QString shownText(const QString& row) const;
    /// Replaces the rows: names, or event lines (the texts drawn from them).
    void setRows(const QStringList& rows);
    [[nodiscard]] QStringList rows() const;
    /// The selected row, -1 for none.
    [[nodiscard]] int selectedRow() const;
    void selectRow(int row);
    /// Shows the list as it was: `topRow` at the top (when it still exists) and `row` selected.
    void restoreView(int topRow, int row);

signals:
    /// A left or right press on a row, or a key that reached it (after it became the selected one).
    void rowPressed(int row);
    /// A press below the last row: the selection was cleared.
    void pressedBelowRows();
    /// The right button was released over the list, or the Menu key or Shift+F10 pressed in it: its pop-up
    /// menu should show at `globalPos`, taking the focus when `byKeyboard`.
    void menuRequested(const QPoint& globalPos, bool byKeyboard);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    /// What a press on `row` does (-1: below the last row).
    void pressRow(int row);

    Rows rows_;
    MacroStyle style_;
    RepeatDisplay repeat_ = RepeatDisplay::Count;
};

}  // namespace kqm::macros::ui
