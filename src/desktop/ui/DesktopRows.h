#pragma once
// The desktop part of the Advanced page: the pointer speed, double-click and wheel rows of eleven steps
// and the acceleration and one-screen switches. The desktop holds the values: the rows are read from it
// at start and after every read of the mouse, and every click writes all of them back at once, as do
// Apply and Confirm. A row the desktop does not have shows why instead of its numbers and takes no
// clicks; a write the desktop refused is said, one that applies later is noted under the switches.

#include <QObject>
#include <array>
#include <memory>

#include "desktop/DesktopMouseSettings.h"

class QLabel;
class QWidget;

namespace kqm::shell::ui {
class EditorShell;
}
namespace kqm::skin {
class SkinLabel;
class StepBar;
}  // namespace kqm::skin

namespace kqm::desktop::ui {

class DesktopRows : public QObject {
    Q_OBJECT
public:
    static constexpr int kRows = 3;

    /// Builds the rows on `page` (gbPage2) over `backend`, which the rows keep.
    DesktopRows(shell::ui::EditorShell& shell, QWidget* page, std::unique_ptr<DesktopBackend> backend);
    ~DesktopRows() override;

    /// Works on `backend` from now on (another desktop, or a store of a test) and reads it.
    void useBackend(std::unique_ptr<DesktopBackend> backend);
    /// Reads the desktop's values and shows them.
    void refresh();
    /// Writes every row that has a step and the acceleration switch (Apply and Confirm). True when the
    /// desktop took everything; a refusal was said.
    bool applyAll();

    void MseSpd_OnClick(int step);
    void MseDbSpd_OnClick(int step);
    void MseScrSpd_OnClick(int step);
    void lbl_IsControlClick();
    void lbl_IsScreenClick();

    [[nodiscard]] const DesktopMouseSettings& settings() const { return *settings_; }
    [[nodiscard]] skin::StepBar& row(int index) const { return *rows_[static_cast<std::size_t>(index)]; }

private:
    void applyLanguage();
    void redraw();
    /// Says what the desktop refused; notes what applies later. True when everything was stored.
    bool report(const DesktopWriteReport& written);
    [[nodiscard]] QString reasonText(Reason reason) const;

    shell::ui::EditorShell& shell_;
    std::unique_ptr<DesktopBackend> backend_;
    std::unique_ptr<DesktopMouseSettings> settings_;
    std::array<skin::StepBar*, kRows> rows_{};
    std::array<std::array<QLabel*, 11>, kRows> numbers_{};
    std::array<QLabel*, kRows> rowReasons_{};
    QLabel* accelerationMark_ = nullptr;
    skin::SkinLabel* accelerationArea_ = nullptr;
    QLabel* oneScreenMark_ = nullptr;
    skin::SkinLabel* oneScreenArea_ = nullptr;
    QLabel* note_ = nullptr;
    Reason noted_ = Reason::None;
};

}  // namespace kqm::desktop::ui
