#pragma once
// A row of step pictures (the CPI bars, the lamp rows, the desktop settings): step k of n is the picture
// control `<prefix>k`, lit or dark. In the single-step style only the chosen step is lit, in the bar style
// every step up to it. A click on a step reports its number.

#include <QObject>
#include <QPoint>
#include <QString>
#include <vector>

class QWidget;

namespace kqm::skin {

class SkinLabel;
class SkinPictures;

class StepBar : public QObject {
    Q_OBJECT
public:
    /// `prefix` names the pictures ("Img_DPI3_" gives Img_DPI3_1 ..); `lit` and `dark` are picture names.
    StepBar(const QString& prefix, int steps, QString lit, QString dark, const SkinPictures& pictures, QWidget* parent);

    /// Places step 1 at `at`, each next one `gap` pixels right of the one before.
    void place(QPoint at, int gap);
    /// Lights step `step` (1 .. n) by the style; 0 or a step outside the row lights none.
    void show(int step, bool singleStep);
    /// A disabled row ignores clicks.
    void setEnabled(bool enabled);
    void setVisible(bool visible);

    [[nodiscard]] int steps() const { return static_cast<int>(steps_.size()); }
    [[nodiscard]] int shownStep() const { return shown_; }
    /// Step `number` (1 .. n) shows the lit picture.
    [[nodiscard]] bool lit(int number) const;
    [[nodiscard]] SkinLabel* step(int number) const { return steps_[static_cast<std::size_t>(number - 1)]; }

signals:
    void stepClicked(int step);

private:
    const SkinPictures& pictures_;
    QString lit_;
    QString dark_;
    std::vector<SkinLabel*> steps_;
    int shown_ = 0;
};

}  // namespace kqm::skin
