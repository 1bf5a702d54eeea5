#pragma once
// Rolls the caption of the hovered label (timer LabelRun, 200 ms) when the general configuration asks
// for it; the caption comes back when the pointer leaves.

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <optional>

#include "skin/CaptionRoll.h"

class QLabel;

namespace kqm::skin {

class CaptionRoller : public QObject {
    Q_OBJECT
public:
    explicit CaptionRoller(bool rollingEnabled, QObject* parent = nullptr);

    /// The pointer entered `label`: remember its caption and start the timer if the label is enabled.
    void enter(QLabel* label);
    /// The pointer left: stop and restore the caption.
    void leave();
    /// The hovered label got a new caption (a language switch): roll that one from its start.
    void restart(QLabel* label);

    [[nodiscard]] QTimer& timer() { return timer_; }

    /// One step of the timer.
    void tick();

private:
    bool rollingEnabled_;
    QTimer timer_;
    QPointer<QLabel> label_;
    QString caption_;
    std::optional<CaptionRoll> roll_;
};

}  // namespace kqm::skin
