#pragma once
// One row of the function menu: a caption on the panel's colour that takes the selected colours while
// the pointer is on it. A heading carries its ">>" mark, which follows the highlight.

#include <QPointer>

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

private:
    void applyColours();

    const MenuEntrySpec& spec_;
    QPointer<QLabel> mark_;
    MenuStyle style_;
    bool highlighted_ = false;
};

}  // namespace kqm::keys::ui
