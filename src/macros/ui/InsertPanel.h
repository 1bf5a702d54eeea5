#pragma once
// The insert panel of a macro editor: the insert-kind list with its choices, the pause, move and repeat
// fields, the pause rule and Record button of recorded keys, and OK and Cancel. Which controls show
// follows the chosen kind from one table. The macro page's panel (Gb_Insert, ten choices, placed by the
// layout) and the fire macro editor's (Gb_InsertFire, eight choices without recorded keys, placed by the
// editor) differ only in their setup and places.

#include <QSize>
#include <QWidget>
#include <array>
#include <optional>
#include <span>

#include "macros/MacroRecorder.h"
#include "macros/ui/MacroStyle.h"
#include "text/NumberRules.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace kqm::shell::ui {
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

/// The names, choices and repeat field of one insert panel. Controls of recorded keys (pause rule and
/// Record button) exist only when a choice inserts keys.
struct InsertPanelSetup {
    const char* panel;  ///< the panel and its background picture
    const char* base;
    const char* list;  ///< the insert-kind list
    const char* pauseField;
    const char* pauseCaption;
    const char* pauseUnit;
    const char* moveXField;
    const char* moveXCaption;
    const char* moveYField;
    const char* moveYCaption;
    const char* repeatField;
    const char* repeatCaption;
    const char* okStem;  ///< Img_<stem> and Btn_<stem>
    const char* cancelStem;
    const char* recordStem;   ///< of recorded keys
    const char* rulesPrefix;  ///< the pause rule of recorded keys: LED_<prefix>RecDelay ...
    std::span<const InsertChoice> choices;
    text::NumberRule repeatRule;  ///< what the repeat field holds: a count (macros) or the stored byte
};

/// The macro page's panel. A repeat count of 0 gives no event: the field keeps at least 1.
inline constexpr InsertPanelSetup kMacroInsertPanel{
    "Gb_Insert",
    "Img_InsertBase",
    "CB_Insert",
    "Edt_InsertDelay",
    "lbl_Delay",
    "lbl_s_A",
    "edt_XAxisValue",
    "lbl_XAxisValue",
    "edt_YAxisValue",
    "lbl_YAxisValue",
    "edt_Repeat",
    "lbl_Repeat",
    "OK",
    "Cancel",
    "InsertStart",
    "Insert",
    kInsertChoices,
    text::number_rules::kRepeatCount,
};

/// Where the panel's parts sit: the panel in its page, the others inside the panel. Captions sit left of
/// their field, the unit right of the pause field.
struct InsertPanelPlaces {
    QPoint panel;
    QSize size;
    QPoint base;
    QSize baseSize;  ///< the background picture is stretched to this size; empty: its own size
    QPoint list;
    int listWidth = 232;
    QPoint rules;
    int rulesStep = 28;
    QPoint pauseField;
    QPoint axisField;
    QPoint record;
    QPoint ok;
    QPoint cancel;
};

class InsertPanel : public QWidget {
    Q_OBJECT
public:
    InsertPanel(shell::ui::EditorShell& shell, QWidget* page, const InsertPanelSetup& setup = kMacroInsertPanel);

    /// The macro page's places from the current layout.
    [[nodiscard]] static InsertPanelPlaces layoutPlaces(const shell::ui::EditorShell& shell);

    /// Places the panel and its controls and captions them; keeps the choice.
    void applyLanguage(const MacroStyle& style, const InsertPanelPlaces& places);
    /// Opens on choice 0 with the pause rule of recorded delays.
    void open();
    void close();

    [[nodiscard]] const InsertChoice& choice() const;
    [[nodiscard]] int choiceIndex() const;
    void setChoice(int index);
    [[nodiscard]] unsigned pauseMs() const;
    [[nodiscard]] int moveValue() const;  ///< of the X or Y field, by the choice
    /// The repeat field's value by the setup's rule.
    [[nodiscard]] int repeatValue() const;
    [[nodiscard]] PauseRule rule() const;

    /// While keys are recorded into the list, the choice, the pause rule, OK and Cancel are locked.
    void setRecording(bool recording);
    /// Only a panel with a choice of recorded keys has a Record button.
    [[nodiscard]] PictureButton& recordButton() const { return *record_; }
    [[nodiscard]] bool recordsKeys() const { return record_ != nullptr; }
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

    shell::ui::EditorShell& shell_;
    InsertPanelSetup setup_;
    MacroStyle style_;
    QSize baseSize_;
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
