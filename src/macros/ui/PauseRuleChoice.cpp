/*
 * Builds and drives the three-rule pause choice. For each entry of kRuleNames, the constructor
 * makes a face label, a clickable skin label and a hidden radio button, all named from the prefix
 * and the rule's stem. A click on a label sets the rule and then emits ruleChosen, while setRule
 * on its own updates only the state, the radios and the faces. place lays the rules out in a
 * column with style and language text. setEnabled touches only the labels and setVisible only the
 * faces and labels, so the radios stay hidden.
 */
#include "macros/ui/PauseRuleChoice.h"

#include <QLabel>
#include <QRadioButton>

#include "shell/ui/EditorShell.h"
#include "skin/ui/SkinLabel.h"

namespace kqm::macros::ui {
namespace {

struct RuleNames {
    PauseRule rule;
    const char* stem;     ///< "RecDelay" -> LED_RecDelay, IB_RecDelay, rb_RecDelay
    const char* textKey;  ///< the rule's name
};
// The order here gives both the index k into faces_, labels_ and radios_ and the order of the rows
// on screen.
constexpr std::array<RuleNames, 3> kRuleNames{{
    {PauseRule::Recorded, "RecDelay", "Str414"},
    {PauseRule::Default, "DelayTime", "Str415"},
    {PauseRule::None, "NoDelay", "Str416"},
}};

constexpr int kLabelHeight = 22;
/// The caption starts right of the face.
constexpr int kCaptionIndent = 28;

}  // namespace

PauseRuleChoice::PauseRuleChoice(const QString& prefix, QWidget* parent, shell::ui::EditorShell& shell, bool captioned)
    : QObject(parent), shell_(shell), captioned_(captioned) {
    for (std::size_t k = 0; k < kRuleNames.size(); ++k) {
        const QString stem = prefix + QLatin1String(kRuleNames[k].stem);
        faces_[k] = new QLabel(parent);
        faces_[k]->setObjectName(QStringLiteral("LED_") + stem);
        // The face lets the pointer through to whatever lies under it.
        faces_[k]->setAttribute(Qt::WA_TransparentForMouseEvents);
        labels_[k] = new skin::SkinLabel(parent);
        labels_[k]->setObjectName(QStringLiteral("IB_") + stem);
        labels_[k]->setIndent(kCaptionIndent);
        labels_[k]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        labels_[k]->setCursor(Qt::PointingHandCursor);
        radios_[k] = new QRadioButton(parent);
        radios_[k]->setObjectName(QStringLiteral("rb_") + stem);
        radios_[k]->hide();
        const PauseRule rule = kRuleNames[k].rule;
        connect(labels_[k], &skin::SkinLabel::clicked, this, [this, rule] {
            setRule(rule);
            emit ruleChosen(rule);
        });
    }
    // The choice starts on Recorded, matching rule_, which also shows every face its first
    // picture.
    setRule(PauseRule::Recorded);
}

void PauseRuleChoice::place(QPoint first, int step, const MacroStyle& style, int labelWidth) {
    for (std::size_t k = 0; k < kRuleNames.size(); ++k) {
        const int y = first.y() + static_cast<int>(k) * step;
        faces_[k]->move(first.x(), y);
        // For example, with first = (10, 40) and step 24, row 1 puts its face at (10, 64) and its
        // label at (8, 63) with a height of 22.
        labels_[k]->setGeometry(first.x() - 2, y - 1, labelWidth, kLabelHeight);
        labels_[k]->setFont(style.font);
        QPalette palette = labels_[k]->palette();
        palette.setColor(QPalette::WindowText, style.text);
        palette.setColor(QPalette::Disabled, QPalette::WindowText, style.greyText);
        labels_[k]->setPalette(palette);
        const QString name = shell_.langText(kRuleNames[k].textKey);
        // Without captions the label stays blank, but it still gets the rule's name as its
        // accessible name.
        labels_[k]->setText(captioned_ ? name : QString());
        labels_[k]->setAccessibleName(name);
        // The label is raised above its face so that it is the one clicked.
        labels_[k]->raise();
    }
}

void PauseRuleChoice::setRule(PauseRule rule) {
    rule_ = rule;
    for (std::size_t k = 0; k < kRuleNames.size(); ++k) {
        const bool chosen = kRuleNames[k].rule == rule;
        radios_[k]->setChecked(chosen);
        shell_.pictures().show(faces_[k], chosen ? QStringLiteral("RdS_E") : QStringLiteral("RdS_D"));
    }
}

void PauseRuleChoice::setEnabled(bool enabled) {
    for (auto* label : labels_) label->setEnabled(enabled);
}

void PauseRuleChoice::setVisible(bool visible) {
    for (std::size_t k = 0; k < kRuleNames.size(); ++k) {
        faces_[k]->setVisible(visible);
        labels_[k]->setVisible(visible);
    }
}

}  // namespace kqm::macros::ui
