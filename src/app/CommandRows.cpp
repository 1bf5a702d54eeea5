/*
 * Makes the command row copies on demand and hands out their widgets by button index and copy
 * number. Every lookup goes through copyOf, so a copy not yet built or out of 1..kPageGroups gives
 * nullptr.
 */
#include "app/CommandRows.h"

#include <QLabel>
#include <QWidget>
#include <cstring>

#include "skin/ui/SkinLabel.h"

namespace kqm::app {

void CommandRows::build(int copy, QWidget* page) {
    // A second build of the same copy makes nothing, so its widgets are never made twice.
    if (copy < 1 || copy > kPageGroups || built(copy)) return;
    Copy& made = copies_[static_cast<std::size_t>(copy - 1)];
    for (std::size_t n = 0; n < kRowButtons.size(); ++n) {
        // The picture is made before its caption, so the caption, a later child of the same page,
        // lies over it.
        auto* picture = new QLabel(page);
        picture->setObjectName(pictureName(kRowButtons[n].stem, copy));
        auto* caption = new skin::SkinLabel(page);
        caption->setObjectName(labelName(kRowButtons[n].stem, copy));
        made.pictures[n] = picture;
        made.captions[n] = caption;
    }
    built_[static_cast<std::size_t>(copy - 1)] = true;
}

bool CommandRows::built(int copy) const { return copyOf(copy) != nullptr; }

const CommandRows::Copy* CommandRows::copyOf(int copy) const {
    if (copy < 1 || copy > kPageGroups || !built_[static_cast<std::size_t>(copy - 1)]) return nullptr;
    return &copies_[static_cast<std::size_t>(copy - 1)];
}

QLabel* CommandRows::picture(std::size_t button, int copy) const {
    const Copy* made = copyOf(copy);
    return made != nullptr && button < kRowButtons.size() ? made->pictures[button] : nullptr;
}

skin::SkinLabel* CommandRows::caption(std::size_t button, int copy) const {
    const Copy* made = copyOf(copy);
    return made != nullptr && button < kRowButtons.size() ? made->captions[button] : nullptr;
}

std::size_t CommandRows::indexOf(const RowButton& button) {
    // Pointer difference, valid only for a reference into kRowButtons itself: &kRowButtons[2]
    // gives 2.
    return static_cast<std::size_t>(&button - kRowButtons.data());
}

std::size_t CommandRows::indexOf(const char* stem) {
    for (std::size_t n = 0; n < kRowButtons.size(); ++n) {
        if (std::strcmp(kRowButtons[n].stem, stem) == 0) return n;
    }
    return kRowButtons.size();
}

}  // namespace kqm::app
