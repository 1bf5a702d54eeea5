#pragma once
// The insert panel of the macro page (Gb_Insert): the insert-kind list CB_Insert with its ten choices,
// the pause, move and repeat fields, the pause rule and Record button of recorded keys, and OK and
// Cancel. Which controls show follows the chosen kind from one table.

#include <QWidget>
#include <array>
#include <optional>

#include "macros/MacroRecorder.h"
#include "macros/ui/MacroStyle.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace kqm::skin {
class EditorShell;
}

namespace kqm::macros::ui {

class PauseRuleChoice;
class PictureButton;

/// What an insert-kind choice inserts.
enum class InsertKind { Pause, Keys, RepeatStart, RepeatEnd, MoveX, MoveY };

struct InsertChoice {
    const char* textKey;
    InsertKind kind;
    bool after;  ///< behind the selected event (else in front of it)
};

/// The ten choices of CB_Insert, in list order.
inline constexpr std::array<InsertChoice, 10> kInsertChoices{{
    {"Str410", InsertKind::Pause, false},
    {"Str411", InsertKind::Pause, true},
    {"Str412", InsertKind::Keys, false},
    {"Str413", InsertKind::Keys, true},
    {"Str446", InsertKind::RepeatStart, false},
    {"Str447", InsertKind::RepeatEnd, true},
    {"Str440", InsertKind::MoveX, false},
    {"Str441", InsertKind::MoveX, true},
    {"Str442", InsertKind::MoveY, false},
    {"Str443", InsertKind::MoveY, true},
}};

class InsertPanel : public QWidget {
    Q_OBJECT
public:
    InsertPanel(skin::EditorShell& shell, QWidget* page);

    /// Places the panel and its controls from the current layout and captions them; keeps the choice.
    void applyLanguage(const MacroStyle& style);
    /// Opens on choice 0 with the pause rule of recorded delays.
    void open();
    void close();

    [[nodiscard]] const InsertChoice& choice() const;
    [[nodiscard]] int choiceIndex() const;
    void setChoice(int index);
    [[nodiscard]] unsigned pauseMs() const;
    [[nodiscard]] int moveValue() const;  ///< of the X or Y field, by the choice
    [[nodiscard]] int repeatCount() const;
    [[nodiscard]] PauseRule rule() const;

    /// While keys are recorded into the list, the choice, the pause rule, OK and Cancel are locked.
    void setRecording(bool recording);
    [[nodiscard]] PictureButton& recordButton() const { return *record_; }
    [[nodiscard]] PictureButton& okButton() const { return *ok_; }
    [[nodiscard]] PictureButton& cancelButton() const { return *cancel_; }

signals:
    void okClicked();
    void cancelClicked();
    void recordClicked();

private:
    void layOut();
    void ruleChanged();
    QLineEdit* addField(const QString& name, bool allowMinus);
    QLabel* addCaption(const QString& name);

    skin::EditorShell& shell_;
    MacroStyle style_;
    QLabel* base_ = nullptr;
    QComboBox* list_ = nullptr;
    PauseRuleChoice* rules_ = nullptr;
    QLineEdit* pause_ = nullptr;
    QLabel* pauseCaption_ = nullptr;
    QLabel* pauseUnit_ = nullptr;
    QLineEdit* moveX_ = nullptr;
    QLineEdit* moveY_ = nullptr;
    QLineEdit* repeat_ = nullptr;
    QLabel* moveXCaption_ = nullptr;
    QLabel* moveYCaption_ = nullptr;
    QLabel* repeatCaption_ = nullptr;
    PictureButton* record_ = nullptr;
    PictureButton* ok_ = nullptr;
    PictureButton* cancel_ = nullptr;
    bool recording_ = false;
};

}  // namespace kqm::macros::ui
