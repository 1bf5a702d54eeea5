/*
 * Creates one clickable picture label per step and switches each between the lit and dark picture
 * through the shared SkinPictures. show keeps the chosen step in shown_ and repaints the whole
 * row. A click emits stepClicked with the step's 1-based number.
 */
#include "skin/ui/StepBar.h"

#include "skin/ui/SkinLabel.h"
#include "skin/ui/SkinPictures.h"

namespace kqm::skin {

StepBar::StepBar(const QString& prefix, int steps, QString lit, QString dark, const SkinPictures& pictures,
                 QWidget* parent)
    : QObject(parent), pictures_(pictures), lit_(std::move(lit)), dark_(std::move(dark)) {
    for (int k = 1; k <= steps; ++k) {
        auto* step = new SkinLabel(parent);
        step->setObjectName(prefix + QString::number(k));
        step->setCursor(Qt::PointingHandCursor);
        step->setAccessibleName(QString::number(k));
        pictures_.show(step, dark_);
        connect(step, &SkinLabel::clicked, this, [this, k] { emit stepClicked(k); });
        steps_.push_back(step);
    }
}

void StepBar::place(QPoint at, int gap) {
    int x = at.x();
    for (SkinLabel* step : steps_) {
        step->move(x, at.y());
        x += step->width() + gap;
    }
}

void StepBar::show(int step, bool singleStep) {
    // An out-of-range step becomes 0, which lights nothing in either style; with 5 steps, show(3,
    // false) lights 1 to 3 and show(3, true) lights only 3.
    shown_ = step >= 1 && step <= steps() ? step : 0;
    for (int k = 1; k <= steps(); ++k) {
        const bool lit = singleStep ? k == shown_ : k <= shown_;
        pictures_.show(steps_[static_cast<std::size_t>(k - 1)], lit ? lit_ : dark_);
    }
}

bool StepBar::lit(int number) const {
    // The range is checked before step(), which indexes without a bound; the answer comes from the
    // picture the label shows now.
    return number >= 1 && number <= steps() && SkinPictures::shownName(step(number)) == lit_;
}

void StepBar::setEnabled(bool enabled) {
    // The pointer passes through a disabled bar; its pictures stay as they are (a disabled label would
    // grey them out).
    for (SkinLabel* step : steps_) {
        step->setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
        step->setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
}

void StepBar::setVisible(bool visible) {
    for (SkinLabel* step : steps_) step->setVisible(visible);
}

}  // namespace kqm::skin
