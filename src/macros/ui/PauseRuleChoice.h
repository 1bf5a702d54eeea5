#pragma once
// The three pause rules of a recording as a skinned choice: a face per rule ("RdS_E" on the chosen one,
// "RdS_D" on the others), a clickable label over it and a hidden radio button that holds the choice.
// Names follow one pattern: LED_<p>RecDelay, IB_<p>RecDelay, rb_<p>RecDelay for <p> = "" (the page's
// delay box) or "Insert" (the insert panel), and likewise DelayTime and NoDelay.

#include <QObject>
#include <QPoint>
#include <array>

#include "macros/MacroRecorder.h"
#include "macros/ui/MacroStyle.h"

class QLabel;
class QRadioButton;

namespace kqm::shell::ui {
class EditorShell;
}
namespace kqm::skin {
class SkinLabel;
}  // namespace kqm::skin

namespace kqm::macros::ui {

class PauseRuleChoice : public QObject {
    Q_OBJECT
public:
    /// `captioned`: the labels show the rules' names (else the picture behind them does).
    PauseRuleChoice(const QString& prefix, QWidget* parent, shell::ui::EditorShell& shell, bool captioned);

    /// Faces at (x, y + k * step), labels `labelWidth` wide at (x - 2, y + k * step), captions in the
    /// current language.
    void place(QPoint first, int step, const MacroStyle& style, int labelWidth = kLabelWidth);
    [[nodiscard]] PauseRule rule() const { return rule_; }
    /// Checks the rule's radio button and shows the faces; no signal.
    void setRule(PauseRule rule);
    void setEnabled(bool enabled);
    void setVisible(bool visible);

signals:
    /// The user clicked a rule's label.
    void ruleChosen(kqm::macros::PauseRule rule);

public:
    static constexpr int kLabelWidth = 220;

private:
    static constexpr std::size_t kRules = 3;  // recorded, default, none
    shell::ui::EditorShell& shell_;
    bool captioned_;
    PauseRule rule_ = PauseRule::Recorded;
    std::array<QLabel*, kRules> faces_{};
    std::array<skin::SkinLabel*, kRules> labels_{};
    std::array<QRadioButton*, kRules> radios_{};
};

}  // namespace kqm::macros::ui
