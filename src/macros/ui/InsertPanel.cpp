#include "macros/ui/InsertPanel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <algorithm>

#include "fire/NumberFields.h"
#include "macros/ui/PauseRuleChoice.h"
#include "macros/ui/PictureButton.h"
#include "skin/LayoutReader.h"
#include "skin/ui/EditorShell.h"

namespace kqm::macros::ui {
namespace {

constexpr QSize kPanelSize(280, 312);
constexpr QPoint kBaseAt(10, 10);
constexpr int kListWidth = 232;
constexpr int kFieldWidth = 44;
constexpr int kFieldHeight = 22;
/// Captions sit left of their field, their right edge this far from it.
constexpr int kCaptionGap = 6;

constexpr fire::NumberRule kPauseRule{0, 0, 2040, false};
constexpr fire::NumberRule kMoveRule{0, -128, 127, true};
/// A repeat count of 0 gives no event: the field keeps at least 1.
constexpr fire::NumberRule kRepeatRule{1, 1, 255, false};

int fieldValue(const QLineEdit* field, const fire::NumberRule& rule) {
    return fire::correctNumber(field->text().toStdString(), rule).value.value_or(rule.emptyValue);
}

}  // namespace

InsertPanel::InsertPanel(skin::EditorShell& shell, QWidget* page) : QWidget(page), shell_(shell) {
    setObjectName(QStringLiteral("Gb_Insert"));
    resize(kPanelSize);
    base_ = new QLabel(this);
    base_->setObjectName(QStringLiteral("Img_InsertBase"));
    base_->move(kBaseAt);
    shell.pictures().show(base_, QStringLiteral("InsertDelayBase"));

    list_ = new QComboBox(this);
    list_->setObjectName(QStringLiteral("CB_Insert"));
    for (std::size_t i = 0; i < kInsertChoices.size(); ++i) list_->addItem(QString());
    connect(list_, &QComboBox::currentIndexChanged, this, [this] {
        rules_->setRule(PauseRule::Recorded);
        layOut();
    });

    rules_ = new PauseRuleChoice(QStringLiteral("Insert"), this, shell, true);
    connect(rules_, &PauseRuleChoice::ruleChosen, this, &InsertPanel::ruleChanged);

    pause_ = addField(QStringLiteral("Edt_InsertDelay"), false);
    pause_->setText(QStringLiteral("50"));
    pauseCaption_ = addCaption(QStringLiteral("lbl_Delay"));
    pauseUnit_ = addCaption(QStringLiteral("lbl_s_A"));
    moveX_ = addField(QStringLiteral("edt_XAxisValue"), true);
    moveY_ = addField(QStringLiteral("edt_YAxisValue"), true);
    repeat_ = addField(QStringLiteral("edt_Repeat"), false);
    moveX_->setText(QStringLiteral("12"));
    moveY_->setText(QStringLiteral("12"));
    repeat_->setText(QStringLiteral("10"));
    moveXCaption_ = addCaption(QStringLiteral("lbl_XAxisValue"));
    moveYCaption_ = addCaption(QStringLiteral("lbl_YAxisValue"));
    repeatCaption_ = addCaption(QStringLiteral("lbl_Repeat"));

    // Each field corrects itself while the user types.
    const std::array<std::pair<QLineEdit*, const fire::NumberRule*>, 4> rules{
        {{pause_, &kPauseRule}, {moveX_, &kMoveRule}, {moveY_, &kMoveRule}, {repeat_, &kRepeatRule}}};
    for (const auto& [field, rule] : rules) {
        connect(field, &QLineEdit::textEdited, this, [field, rule](const QString& text) {
            const auto corrected = fire::correctNumber(text.toStdString(), *rule);
            const QString shown = QString::fromStdString(corrected.text);
            if (shown != text) field->setText(shown);
        });
    }

    record_ = new PictureButton(QStringLiteral("InsertStart"), QStringLiteral("MacroS"), shell.pictures(), this);
    ok_ = new PictureButton(QStringLiteral("OK"), QStringLiteral("MacroBtnS"), shell.pictures(), this);
    cancel_ = new PictureButton(QStringLiteral("Cancel"), QStringLiteral("MacroBtnS"), shell.pictures(), this);
    connect(record_, &PictureButton::clicked, this, &InsertPanel::recordClicked);
    connect(ok_, &PictureButton::clicked, this, &InsertPanel::okClicked);
    connect(cancel_, &PictureButton::clicked, this, &InsertPanel::cancelClicked);
    hide();
}

QLineEdit* InsertPanel::addField(const QString& name, bool allowMinus) {
    auto* field = new QLineEdit(this);
    field->setObjectName(name);
    field->setAlignment(Qt::AlignCenter);
    field->setMaxLength(5);
    field->setContextMenuPolicy(Qt::NoContextMenu);
    const QRegularExpression pattern(allowMinus ? QStringLiteral("-?[0-9]*") : QStringLiteral("[0-9]*"));
    field->setValidator(new QRegularExpressionValidator(pattern, field));
    return field;
}

QLabel* InsertPanel::addCaption(const QString& name) {
    auto* caption = new QLabel(this);
    caption->setObjectName(name);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return caption;
}

void InsertPanel::applyLanguage(const MacroStyle& style) {
    style_ = style;
    skin::LayoutReader layout(shell_.layoutDocument(), shell_.layoutSection());
    const auto at = layout.position("Insert");
    move(at.x, at.y);

    const auto listAt = layout.position("InsertList");
    list_->setGeometry(listAt.x, listAt.y, kListWidth, kFieldHeight + 4);
    list_->setFont(style.font);
    list_->setStyleSheet(
        QStringLiteral("QComboBox { color: %1; background: %2; border: 1px solid %3; "
                       "border-radius: 3px; padding: 0 8px; }"
                       " QComboBox QAbstractItemView { color: %1; background: %2; "
                       "selection-background-color: %4; }")
            .arg(style.buttonText.name(), style.listBack.name(), style.border.name(), style.selectedBack.name()));
    const int index = list_->currentIndex();
    for (std::size_t i = 0; i < kInsertChoices.size(); ++i) {
        list_->setItemText(static_cast<int>(i), shell_.langText(kInsertChoices[i].textKey));
    }
    list_->setCurrentIndex(std::max(index, 0));

    const auto rulesAt = layout.position("InsertRecDelay");
    rules_->place({rulesAt.x, rulesAt.y}, layout.value("InsertRecDelay_H", 28), style);

    const QFontMetrics metrics(style.font);
    const auto placeCaption = [&](QLabel* caption, const char* key, QPoint fieldAt) {
        caption->setText(shell_.langText(key));
        caption->setFont(style.font);
        QPalette palette = caption->palette();
        palette.setColor(QPalette::WindowText, style.text);
        caption->setPalette(palette);
        const int width = metrics.horizontalAdvance(caption->text()) + 4;
        caption->setGeometry(fieldAt.x() - kCaptionGap - width, fieldAt.y(), width, kFieldHeight);
    };
    const auto pauseAt = layout.position("InsertDelayEdit");
    pause_->setGeometry(pauseAt.x, pauseAt.y, kFieldWidth, kFieldHeight);
    placeCaption(pauseCaption_, "Str417", {pauseAt.x, pauseAt.y});
    pauseUnit_->setText(shell_.langText("Str418"));
    pauseUnit_->setFont(style.font);
    pauseUnit_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    pauseUnit_->setGeometry(pauseAt.x + kFieldWidth + kCaptionGap, pauseAt.y, 60, kFieldHeight);

    const auto axisAt = layout.position("InsertAxisEdit");
    const std::array<std::tuple<QLineEdit*, QLabel*, const char*>, 3> axisFields{
        {{moveX_, moveXCaption_, "Str444"}, {moveY_, moveYCaption_, "Str445"}, {repeat_, repeatCaption_, "Str448"}}};
    for (const auto& [field, caption, key] : axisFields) {
        field->setGeometry(axisAt.x, axisAt.y, kFieldWidth, kFieldHeight);
        placeCaption(caption, key, {axisAt.x, axisAt.y});
    }
    for (auto* field : {pause_, moveX_, moveY_, repeat_}) field->setFont(style.font);

    const auto recordAt = layout.position("InsertBtnStart");
    record_->place({recordAt.x, recordAt.y}, style);
    if (!recording_) record_->setCaption(shell_.langText("Str400"));
    const auto okAt = layout.position("InsertBtnOK");
    ok_->place({okAt.x, okAt.y}, style);
    const auto cancelAt = layout.position("InsertBtnCancel");
    cancel_->place({cancelAt.x, cancelAt.y}, style);
    cancel_->setCaption(shell_.langText("Str422"));
    layOut();
}

void InsertPanel::open() {
    rules_->setRule(PauseRule::Recorded);
    list_->setCurrentIndex(0);
    layOut();
    ok_->rest();
    cancel_->rest();
    show();
    raise();
}

void InsertPanel::close() { hide(); }

const InsertChoice& InsertPanel::choice() const { return kInsertChoices[static_cast<std::size_t>(choiceIndex())]; }

int InsertPanel::choiceIndex() const {
    return std::clamp(list_->currentIndex(), 0, static_cast<int>(kInsertChoices.size()) - 1);
}

void InsertPanel::setChoice(int index) { list_->setCurrentIndex(index); }

unsigned InsertPanel::pauseMs() const { return static_cast<unsigned>(fieldValue(pause_, kPauseRule)); }

int InsertPanel::moveValue() const {
    return fieldValue(choice().kind == InsertKind::MoveY ? moveY_ : moveX_, kMoveRule);
}

int InsertPanel::repeatCount() const { return fieldValue(repeat_, kRepeatRule); }

PauseRule InsertPanel::rule() const { return rules_->rule(); }

void InsertPanel::ruleChanged() {
    // Only the default delay is typed in; recorded keys take their own pauses otherwise.
    const bool keys = choice().kind == InsertKind::Keys;
    const bool editable = !keys || rules_->rule() == PauseRule::Default;
    pause_->setReadOnly(!editable);
    pause_->setStyleSheet(style_.editSheet(editable));
    QPalette palette = pauseUnit_->palette();
    palette.setColor(QPalette::WindowText, editable ? style_.text : style_.greyText);
    pauseUnit_->setPalette(palette);
}

void InsertPanel::layOut() {
    const InsertChoice& chosen = choice();
    const bool keys = chosen.kind == InsertKind::Keys;
    const bool pause = chosen.kind == InsertKind::Pause || keys;
    shell_.pictures().show(base_, keys ? QStringLiteral("InsertKeyBase") : QStringLiteral("InsertDelayBase"));
    pause_->setVisible(pause);
    pauseUnit_->setVisible(pause);
    pauseCaption_->setVisible(chosen.kind == InsertKind::Pause);
    rules_->setVisible(keys);
    record_->setVisible(keys);
    moveX_->setVisible(chosen.kind == InsertKind::MoveX);
    moveXCaption_->setVisible(chosen.kind == InsertKind::MoveX);
    moveY_->setVisible(chosen.kind == InsertKind::MoveY);
    moveYCaption_->setVisible(chosen.kind == InsertKind::MoveY);
    const bool repeat = chosen.kind == InsertKind::RepeatStart || chosen.kind == InsertKind::RepeatEnd;
    repeat_->setVisible(repeat);
    repeatCaption_->setVisible(repeat);
    repeat_->setEnabled(chosen.kind == InsertKind::RepeatStart);
    for (auto* field : {moveX_, moveY_, repeat_}) field->setStyleSheet(style_.editSheet(true));
    ok_->setCaption(shell_.langText(keys ? "Str421" : "Str420"));
    ruleChanged();
}

void InsertPanel::setRecording(bool recording) {
    recording_ = recording;
    list_->setEnabled(!recording);
    rules_->setEnabled(!recording);
    pause_->setEnabled(!recording);
    ok_->setEnabled(!recording);
    cancel_->setEnabled(!recording);
    record_->setCaption(shell_.langText(recording ? "Str401" : "Str400"));
    if (!recording) record_->rest();
}

}  // namespace kqm::macros::ui
