/*
 * Builds an insert panel from a setup table, places and captions it from the layout and language,
 * and shows only the controls the chosen insert kind needs. The constructor creates every control
 * once, with the pause rule and Record button only when some choice inserts keys. applyLanguage
 * gives geometry, fonts and texts, and layOut sets visibility on every choice change. Number
 * fields correct their text as the user types, and the getters read values back through the same
 * rules. ruleChanged keeps the pause field editable or read-only to match the kind and the rule.
 */
#include "macros/ui/InsertPanel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <algorithm>

#include "macros/ui/PauseRuleChoice.h"
#include "macros/ui/PictureButton.h"
#include "shell/ui/EditorShell.h"
#include "skin/LayoutReader.h"
#include "text/NumberRules.h"

namespace kqm::macros::ui {
namespace {

// layoutPlaces reports this size and kBaseAt unchanged, so the layout only positions the panel
// itself.
constexpr QSize kPanelSize(280, 312);
constexpr QPoint kBaseAt(10, 10);
// Every number field and caption uses this size; the list is 4 px taller.
constexpr int kFieldWidth = 44;
constexpr int kFieldHeight = 22;
/// Captions sit left of their field, their right edge this far from it.
constexpr int kCaptionGap = 6;

// The text goes through the field's rule; text that yields no value falls back to the rule's
// emptyValue.
int fieldValue(const QLineEdit* field, const text::NumberRule& rule) {
    return text::correctNumber(field->text().toStdString(), rule).value.value_or(rule.emptyValue);
}

QPoint at(const skin::LayoutPoint& point) { return {point.x, point.y}; }

}  // namespace

InsertPanel::InsertPanel(shell::ui::EditorShell& shell, QWidget* page, const InsertPanelSetup& setup)
    : QWidget(page), shell_(shell), setup_(setup) {
    setObjectName(QLatin1String(setup.panel));
    resize(kPanelSize);
    base_ = new QLabel(this);
    base_->setObjectName(QLatin1String(setup.base));
    base_->move(kBaseAt);
    // Starts on the delay background; layOut switches to the key background for the Keys kind.
    shell.pictures().show(base_, QStringLiteral("InsertDelayBase"));

    list_ = new QComboBox(this);
    list_->setObjectName(QLatin1String(setup.list));
    // Items start with empty text, one per choice, so list indexes match setup.choices;
    // applyLanguage fills in the captions.
    for (std::size_t i = 0; i < setup.choices.size(); ++i) list_->addItem(QString());
    connect(list_, &QComboBox::currentIndexChanged, this, [this] {
        // Any change of kind resets the pause rule to Recorded before the controls are laid out
        // again.
        if (rules_ != nullptr) rules_->setRule(PauseRule::Recorded);
        layOut();
    });

    // Without a Keys choice, rules_ and record_ stay null, and every later use checks for that.
    const bool keys = std::any_of(setup.choices.begin(), setup.choices.end(),
                                  [](const InsertChoice& choice) { return choice.kind == InsertKind::Keys; });
    if (keys) {
        rules_ = new PauseRuleChoice(QLatin1String(setup.rulesPrefix), this, shell, true);
        connect(rules_, &PauseRuleChoice::ruleChosen, this, &InsertPanel::ruleChanged);
    }

    pause_ = addField(QLatin1String(setup.pauseField), false);
    // Starting values: pause 50, each move 12, repeat 10.
    pause_->setText(QStringLiteral("50"));
    pauseCaption_ = addCaption(QLatin1String(setup.pauseCaption));
    pauseUnit_ = addCaption(QLatin1String(setup.pauseUnit));
    moveX_ = addField(QLatin1String(setup.moveXField), true);
    moveY_ = addField(QLatin1String(setup.moveYField), true);
    repeat_ = addField(QLatin1String(setup.repeatField), false);
    moveX_->setText(QStringLiteral("12"));
    moveY_->setText(QStringLiteral("12"));
    repeat_->setText(QStringLiteral("10"));
    moveXCaption_ = addCaption(QLatin1String(setup.moveXCaption));
    moveYCaption_ = addCaption(QLatin1String(setup.moveYCaption));
    repeatCaption_ = addCaption(QLatin1String(setup.repeatCaption));

    // Each field corrects itself while the user types.
    const std::array<std::pair<QLineEdit*, const text::NumberRule*>, 4> rules{
        {{pause_, &text::number_rules::kPauseMs},
         {moveX_, &text::number_rules::kSignedByte},
         {moveY_, &text::number_rules::kSignedByte},
         {repeat_, &setup_.repeatRule}}};
    for (const auto& entry : rules) {
        // Named copies: clang 14 (Debian 12) cannot capture structured bindings in a lambda.
        QLineEdit* field = entry.first;
        const text::NumberRule* rule = entry.second;
        // Besides the validator's character check, correctNumber's change is applied. setText runs
        // only when the corrected text differs, and setText does not emit textEdited, so the
        // handler does not run again.
        connect(field, &QLineEdit::textEdited, this, [field, rule](const QString& text) {
            const auto corrected = text::correctNumber(text.toStdString(), *rule);
            const QString shown = QString::fromStdString(corrected.text);
            if (shown != text) field->setText(shown);
        });
    }

    if (keys) {
        record_ = new PictureButton(QLatin1String(setup.recordStem), QStringLiteral("MacroS"), shell.pictures(), this);
        connect(record_, &PictureButton::clicked, this, &InsertPanel::recordClicked);
    }
    ok_ = new PictureButton(QLatin1String(setup.okStem), QStringLiteral("MacroBtnS"), shell.pictures(), this);
    cancel_ = new PictureButton(QLatin1String(setup.cancelStem), QStringLiteral("MacroBtnS"), shell.pictures(), this);
    connect(ok_, &PictureButton::clicked, this, &InsertPanel::okClicked);
    connect(cancel_, &PictureButton::clicked, this, &InsertPanel::cancelClicked);
    hide();
}

QLineEdit* InsertPanel::addField(const QString& name, bool allowMinus) {
    auto* field = new QLineEdit(this);
    field->setObjectName(name);
    field->setAlignment(Qt::AlignCenter);
    // At most five characters. The validator admits only digits, plus one leading minus in the
    // move fields.
    field->setMaxLength(5);
    field->setContextMenuPolicy(Qt::NoContextMenu);
    const QRegularExpression pattern(allowMinus ? QStringLiteral("-?[0-9]*") : QStringLiteral("[0-9]*"));
    // The validator is parented to the field, which owns it.
    field->setValidator(new QRegularExpressionValidator(pattern, field));
    return field;
}

QLabel* InsertPanel::addCaption(const QString& name) {
    auto* caption = new QLabel(this);
    caption->setObjectName(name);
    // Right-aligned so the caption's text ends next to its field.
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return caption;
}

InsertPanelPlaces InsertPanel::layoutPlaces(const shell::ui::EditorShell& shell) {
    // Positions come from the shell's current layout section. Only rulesStep has a fallback of 28;
    // listWidth and baseSize keep the struct's defaults.
    skin::LayoutReader layout(shell.layoutDocument(), shell.layoutSection());
    InsertPanelPlaces places;
    places.panel = at(layout.position("Insert"));
    places.size = kPanelSize;
    places.base = kBaseAt;
    places.list = at(layout.position("InsertList"));
    places.rules = at(layout.position("InsertRecDelay"));
    places.rulesStep = layout.value("InsertRecDelay_H", 28);
    places.pauseField = at(layout.position("InsertDelayEdit"));
    places.axisField = at(layout.position("InsertAxisEdit"));
    places.record = at(layout.position("InsertBtnStart"));
    places.ok = at(layout.position("InsertBtnOK"));
    places.cancel = at(layout.position("InsertBtnCancel"));
    return places;
}

void InsertPanel::applyLanguage(const MacroStyle& style, const InsertPanelPlaces& places) {
    style_ = style;
    setGeometry(QRect(places.panel, places.size));
    base_->move(places.base);
    baseSize_ = places.baseSize;

    list_->setGeometry(places.list.x(), places.list.y(), places.listWidth, kFieldHeight + 4);
    list_->setFont(style.font);
    list_->setStyleSheet(
        QStringLiteral("QComboBox { color: %1; background: %2; border: 1px solid %3; "
                       "border-radius: 3px; padding: 0 8px; }"
                       " QComboBox QAbstractItemView { color: %1; background: %2; "
                       "selection-background-color: %4; }")
            .arg(style.buttonText.name(), style.listBack.name(), style.border.name(), style.selectedBack.name()));
    // The current index is saved before the texts are replaced and restored afterwards; -1 (no
    // current item) becomes 0.
    const int index = list_->currentIndex();
    for (std::size_t i = 0; i < setup_.choices.size(); ++i) {
        list_->setItemText(static_cast<int>(i), shell_.langText(setup_.choices[i].textKey));
    }
    list_->setCurrentIndex(std::max(index, 0));

    if (rules_ != nullptr) rules_->place(places.rules, places.rulesStep, style);

    const QFontMetrics metrics(style.font);
    const auto placeCaption = [&](QLabel* caption, const char* key, QPoint fieldAt) {
        caption->setText(shell_.langText(key));
        caption->setFont(style.font);
        QPalette palette = caption->palette();
        palette.setColor(QPalette::WindowText, style.text);
        caption->setPalette(palette);
        // Width follows the text plus 4 px, and the caption ends kCaptionGap before the field. A
        // 50 px text before a field at x 100 gets width 54 and spans x 40..94.
        const int width = metrics.horizontalAdvance(caption->text()) + 4;
        caption->setGeometry(fieldAt.x() - kCaptionGap - width, fieldAt.y(), width, kFieldHeight);
    };
    const QPoint pauseAt = places.pauseField;
    pause_->setGeometry(pauseAt.x(), pauseAt.y(), kFieldWidth, kFieldHeight);
    placeCaption(pauseCaption_, "Str417", pauseAt);
    pauseUnit_->setText(shell_.langText("Str418"));
    pauseUnit_->setFont(style.font);
    pauseUnit_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The unit sits kCaptionGap right of the pause field, with a fixed width of 60.
    pauseUnit_->setGeometry(pauseAt.x() + kFieldWidth + kCaptionGap, pauseAt.y(), 60, kFieldHeight);

    const QPoint axisAt = places.axisField;
    const std::array<std::tuple<QLineEdit*, QLabel*, const char*>, 3> axisFields{
        {{moveX_, moveXCaption_, "Str444"}, {moveY_, moveYCaption_, "Str445"}, {repeat_, repeatCaption_, "Str448"}}};
    // The X, Y and repeat fields share one spot. layOut shows at most one of them for any kind, so
    // they never overlap.
    for (const auto& [field, caption, key] : axisFields) {
        field->setGeometry(axisAt.x(), axisAt.y(), kFieldWidth, kFieldHeight);
        placeCaption(caption, key, axisAt);
    }
    for (auto* field : {pause_, moveX_, moveY_, repeat_}) field->setFont(style.font);

    if (record_ != nullptr) {
        record_->place(places.record, style);
        // While recording, the caption set by setRecording stays.
        if (!recording_) record_->setCaption(shell_.langText("Str400"));
    }
    ok_->place(places.ok, style);
    cancel_->place(places.cancel, style);
    cancel_->setCaption(shell_.langText("Str422"));
    // Visibility and the OK caption are reapplied in the new language.
    layOut();
}

void InsertPanel::open() {
    // Each opening starts from choice 0 with the Recorded rule, whatever was chosen before.
    if (rules_ != nullptr) rules_->setRule(PauseRule::Recorded);
    list_->setCurrentIndex(0);
    layOut();
    ok_->rest();
    cancel_->rest();
    show();
    // Raised so the panel sits above the page's other children.
    raise();
}

void InsertPanel::close() { hide(); }

const InsertChoice& InsertPanel::choice() const { return setup_.choices[static_cast<std::size_t>(choiceIndex())]; }

int InsertPanel::choiceIndex() const {
    // Clamped so -1 (no current item) still maps to choice 0.
    return std::clamp(list_->currentIndex(), 0, static_cast<int>(setup_.choices.size()) - 1);
}

void InsertPanel::setChoice(int index) { list_->setCurrentIndex(index); }

unsigned InsertPanel::pauseMs() const {
    return static_cast<unsigned>(fieldValue(pause_, text::number_rules::kPauseMs));
}

int InsertPanel::moveValue() const {
    // The field follows the choice: MoveY reads the Y field, and every other kind reads X.
    return fieldValue(choice().kind == InsertKind::MoveY ? moveY_ : moveX_, text::number_rules::kSignedByte);
}

int InsertPanel::repeatValue() const { return fieldValue(repeat_, setup_.repeatRule); }

// A panel without a rule control answers Recorded.
PauseRule InsertPanel::rule() const { return rules_ != nullptr ? rules_->rule() : PauseRule::Recorded; }

void InsertPanel::ruleChanged() {
    // Only the default delay is typed in; recorded keys take their own pauses otherwise.
    const bool keys = choice().kind == InsertKind::Keys;
    // Editable for every kind but Keys, and for Keys only under the Default rule. Keys with
    // Recorded makes the field read-only and greys the unit.
    const bool editable = !keys || rule() == PauseRule::Default;
    pause_->setReadOnly(!editable);
    pause_->setStyleSheet(style_.editSheet(editable));
    QPalette palette = pauseUnit_->palette();
    palette.setColor(QPalette::WindowText, editable ? style_.text : style_.greyText);
    pauseUnit_->setPalette(palette);
}

void InsertPanel::layOut() {
    const InsertChoice& chosen = choice();
    const bool keys = chosen.kind == InsertKind::Keys;
    // The pause field shows for Pause and Keys, but its caption shows only for Pause.
    const bool pause = chosen.kind == InsertKind::Pause || keys;
    shell_.pictures().show(base_, keys ? QStringLiteral("InsertKeyBase") : QStringLiteral("InsertDelayBase"));
    // An empty baseSize keeps the picture's own size.
    if (baseSize_.isValid()) {
        base_->setScaledContents(true);
        base_->resize(baseSize_);
    }
    pause_->setVisible(pause);
    pauseUnit_->setVisible(pause);
    pauseCaption_->setVisible(chosen.kind == InsertKind::Pause);
    if (rules_ != nullptr) rules_->setVisible(keys);
    if (record_ != nullptr) record_->setVisible(keys);
    moveX_->setVisible(chosen.kind == InsertKind::MoveX);
    moveXCaption_->setVisible(chosen.kind == InsertKind::MoveX);
    moveY_->setVisible(chosen.kind == InsertKind::MoveY);
    moveYCaption_->setVisible(chosen.kind == InsertKind::MoveY);
    const bool repeat = chosen.kind == InsertKind::RepeatStart || chosen.kind == InsertKind::RepeatEnd;
    repeat_->setVisible(repeat);
    repeatCaption_->setVisible(repeat);
    // The repeat field shows for both repeat kinds but can be edited only for RepeatStart.
    repeat_->setEnabled(chosen.kind == InsertKind::RepeatStart);
    for (auto* field : {moveX_, moveY_, repeat_}) field->setStyleSheet(style_.editSheet(true));
    ok_->setCaption(shell_.langText(keys ? "Str421" : "Str420"));
    // Runs after the visibility changes, so the pause field's state matches the new kind.
    ruleChanged();
}

void InsertPanel::setRecording(bool recording) {
    recording_ = recording;
    // record_ exists exactly when rules_ does, both created for a Keys choice, so the lines below
    // need no null check on rules_.
    if (record_ == nullptr) return;
    list_->setEnabled(!recording);
    rules_->setEnabled(!recording);
    pause_->setEnabled(!recording);
    ok_->setEnabled(!recording);
    cancel_->setEnabled(!recording);
    record_->setCaption(shell_.langText(recording ? "Str401" : "Str400"));
    // On stop the Record button is put back to rest.
    if (!recording) record_->rest();
}

}  // namespace kqm::macros::ui
