#pragma once
// The release-mode choice of a macro editor: two faces ("RdS_E" chosen, "RdS_D" not) with a click label
// over each and a hidden radio button holding the choice. [0] stops the macro when the button is
// released, [1] lets it play on. The editor places the faces and labels and captions them.

#include <QObject>
#include <array>
#include <cstddef>

#include "macros/MacroRecord.h"

class QLabel;
class QRadioButton;
class QWidget;

namespace kqm::skin {
class SkinLabel;
class SkinPictures;
}  // namespace kqm::skin

namespace kqm::macros::ui {

/// The object names of one side: face, click label, hidden radio button.
struct ReleaseChoiceNames {
    const char* face;
    const char* label;
    const char* radio;
};

class ReleaseChoice : public QObject {
    Q_OBJECT
public:
    ReleaseChoice(const std::array<ReleaseChoiceNames, 2>& names, const skin::SkinPictures& pictures, QWidget* page);

    void setMode(ReleaseMode mode);
    [[nodiscard]] ReleaseMode mode() const;
    /// Side k: 0 stop, 1 continue.
    [[nodiscard]] QLabel* face(std::size_t k) const { return faces_[k]; }
    [[nodiscard]] skin::SkinLabel* label(std::size_t k) const { return labels_[k]; }
    [[nodiscard]] static ReleaseMode modeOf(std::size_t k) {
        return k == 0 ? ReleaseMode::Stop : ReleaseMode::Continue;
    }

private:
    const skin::SkinPictures& pictures_;
    std::array<QLabel*, 2> faces_{};
    std::array<skin::SkinLabel*, 2> labels_{};
    std::array<QRadioButton*, 2> radios_{};
};

}  // namespace kqm::macros::ui
