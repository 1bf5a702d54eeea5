#pragma once
// One row of the function menu: a caption on the panel's colour that takes the selected colours while
// the pointer is on it or while it holds the keyboard focus (with the focus frame of every caption). A
// heading carries its ">>" mark, which follows the highlight. The keys of the menu (MenuKeys) are
// reported as moves; Enter and Space on an entry that is not a heading click it as on every caption.

#include <QPointer>

#include "keys/ui/MenuKeys.h"
#include "keys/ui/MenuStyle.h"
#include "keys/ui/MenuTables.h"
#include "skin/ui/SkinLabel.h"

namespace kqm::keys::ui {

class MenuEntryLabel : public skin::SkinLabel {
    Q_OBJECT
public:
    MenuEntryLabel(const MenuEntrySpec& spec, QWidget* parent);

    [[nodiscard]] const MenuEntrySpec& spec() const { return spec_; }
    [[nodiscard]] int tag() const { return spec_.tag; }
    [[nodiscard]] QLabel* mark() const { return mark_; }

    void setStyle(const MenuStyle& style);
    void setHighlighted(bool on);
    [[nodiscard]] bool highlighted() const { return highlighted_; }
    /// Shows the selected colours: under the pointer or holding the keyboard focus.
    [[nodiscard]] bool showsSelected() const;

signals:
    /// A key of the menu was pressed on this entry (never Enter or Space on an entry that is not a heading).
    void moved(kqm::keys::ui::MenuMove move);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void applyColours();

    const MenuEntrySpec& spec_;
    QPointer<QLabel> mark_;
    MenuStyle style_;
    bool highlighted_ = false;
};

}  // namespace kqm::keys::ui
