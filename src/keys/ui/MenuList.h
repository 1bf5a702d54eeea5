#pragma once
// A list submenu of the function menu (the base macros `LB_Name`, the fire macro scripts `LB_Script`):
// rows of MacroNameHeight pixels in the menu colours, the row under the pointer and the keyboard's
// current row in the selected colours. The keys of the menu (MenuKeys) work in it as in the panels.

#include <QListWidget>

#include "keys/ui/MenuStyle.h"

namespace kqm::keys::ui {

class MenuList : public QListWidget {
    Q_OBJECT
public:
    MenuList(const QString& name, QWidget* parent);

    void setStyle(const MenuStyle& style);
    /// Replaces the rows and sizes the list to them (at most kMaxVisibleRows rows, then it scrolls).
    void setRows(const QStringList& rows);
    [[nodiscard]] QStringList rows() const;
    /// Takes the keyboard focus with its first row current.
    void enterByKeyboard();

    static constexpr int kMaxVisibleRows = 12;

signals:
    void rowClicked(int row);
    /// Left or Escape: back to the heading that opened the list.
    void backRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void resizeToRows();

    MenuStyle style_;
};

}  // namespace kqm::keys::ui
