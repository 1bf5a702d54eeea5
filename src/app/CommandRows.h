#pragma once
// The copies of the command row, one per page group, made when first needed: the window's first view
// shows only copy 1. Each button of a copy is a picture with a transparent caption over it.

#include <array>
#include <cstddef>

#include "app/CommandRow.h"

class QLabel;
class QWidget;

namespace kqm::skin {
class SkinLabel;
}

namespace kqm::app {

class CommandRows {
public:
    /// Makes the pictures and captions of copy `copy` (1..kPageGroups) on `page`; nothing when it is made.
    void build(int copy, QWidget* page);
    [[nodiscard]] bool built(int copy) const;

    /// The picture and the caption of a button of a copy; nullptr while that copy is not made.
    [[nodiscard]] QLabel* picture(std::size_t button, int copy) const;
    [[nodiscard]] skin::SkinLabel* caption(std::size_t button, int copy) const;

    /// The number of a button in kRowButtons.
    [[nodiscard]] static std::size_t indexOf(const RowButton& button);
    /// The number of the button of `stem` ("Apply"); kRowButtons.size() when there is none.
    [[nodiscard]] static std::size_t indexOf(const char* stem);

private:
    struct Copy {
        std::array<QLabel*, kRowButtons.size()> pictures{};
        std::array<skin::SkinLabel*, kRowButtons.size()> captions{};
    };
    [[nodiscard]] const Copy* copyOf(int copy) const;

    std::array<Copy, kPageGroups> copies_{};
    std::array<bool, kPageGroups> built_{};
};

}  // namespace kqm::app
