/*
 * Keeps the rapid-fire count and interval fields in step with the parameter values. Typing is
 * corrected by the number rules and written through changeFromField, which raises changing_ so
 * that follow ignores the echo and the typed text stays as it is. Changes made elsewhere reach the
 * fields through follow. A refresh of the controls reloads them, and the count then comes from
 * DataBuf itself. The count field shows the stored item plus kMinFireCount, and leaving it with
 * "1" raises it to the minimum.
 */
#include "fire/ui/RapidFireFields.h"

#include <QEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "config/ui/ParameterTransfer.h"
#include "fire/RapidFire.h"
#include "shell/ui/EditorShell.h"
#include "skin/LayoutReader.h"
#include "skin/ui/LayoutColors.h"
#include "text/NumberRules.h"

namespace kqm::fire::ui {
namespace {

constexpr QSize kFieldSize(66, 26);
// The DataBuf byte that holds the fire count less one.
constexpr std::size_t kFireKeyCountByte = 0x0F2;

// Skipping an equal text leaves the cursor and undo history alone while the user types.
void setIfDifferent(QLineEdit* edit, const QString& text) {
    if (edit->text() != text) edit->setText(text);
}

}  // namespace

RapidFireFields::RapidFireFields(shell::ui::EditorShell& shell, QWidget* page, config::ui::ParameterTransfer& transfer)
    : QObject(page), shell_(shell), transfer_(transfer) {
    const QStringList names{QStringLiteral("Edt_Repeat1"), QStringLiteral("Edt_DelayTime1")};
    for (const QString& name : names) {
        auto* field = new QLineEdit(page);
        field->setObjectName(name);
        // Three digits and no sign.
        field->setMaxLength(3);
        field->setAlignment(Qt::AlignCenter);
        field->setContextMenuPolicy(Qt::NoContextMenu);
        field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), field));
        (name == names.front() ? count_ : interval_) = field;
    }
    connect(count_, &QLineEdit::textEdited, this, &RapidFireFields::Edt_Repeat1Change);
    count_->installEventFilter(this);  // leaving the field, changed or not
    connect(interval_, &QLineEdit::textEdited, this, &RapidFireFields::Edt_DelayTime1Change);
    // The values changed elsewhere (the engineer page, a read): the fields follow.
    connect(&transfer_, &config::ui::ParameterTransfer::valuesChanged, this, &RapidFireFields::follow);
    connect(&transfer_, &config::ui::ParameterTransfer::controlsRefreshed, this, &RapidFireFields::refresh);
    connect(&shell_, &shell::ui::EditorShell::languageApplied, this, &RapidFireFields::applyLanguage);
    // The shell and the transfer must already have a layout and values, since both calls read
    // them.
    applyLanguage();
    refresh();
}

void RapidFireFields::applyLanguage() {
    skin::LayoutReader layout(shell_.layoutDocument(), shell_.layoutSection());
    QFont font = shell_.languageFont();
    font.setPointSize(layout.pointSize('D'));
    const QString sheet =
        QStringLiteral("QLineEdit { color: %1; background: %2; border: 1px solid %3; border-radius: 3px; }")
            .arg(skin::toQColor(layout.color("Color_D_notSelected")).name(),
                 skin::toQColor(layout.color("Color_D_Back")).name(),
                 skin::toQColor(layout.color("Color_D_Border")).name());
    const std::array<std::pair<QLineEdit*, const char*>, 2> places{{{count_, "FKCnt"}, {interval_, "FKDelay"}}};
    for (const auto& [field, stem] : places) {
        const auto at = layout.position(stem);
        field->setGeometry(at.x, at.y, kFieldSize.width(), kFieldSize.height());
        field->setFont(font);
        field->setStyleSheet(sheet);
    }
}

void RapidFireFields::Edt_Repeat1Change(const QString& text) {
    // The field shows the corrected text. The value is stored only when there is one, as an index
    // counted up from kMinFireCount, so typing kMinFireCount stores item 0.
    const auto corrected = text::correctNumber(text.toStdString(), text::number_rules::kRapidFireCount);
    setIfDifferent(count_, QString::fromStdString(corrected.text));
    if (corrected.value) {
        changeFromField(
            [item = *corrected.value - kMinFireCount](config::ParameterEdits& values) { values.fireCountItem = item; });
    }
}

bool RapidFireFields::eventFilter(QObject* watched, QEvent* event) {
    if (watched == count_ && event->type() == QEvent::FocusOut) RepeatValue_OnClick();
    // The event is passed on unchanged, so the field still loses focus normally.
    return QObject::eventFilter(watched, event);
}

void RapidFireFields::RepeatValue_OnClick() {
    // setText does not raise textEdited, so the item is written here directly; item 0 stands for
    // kMinFireCount.
    if (count_->text() != QStringLiteral("1")) return;
    count_->setText(QString::number(kMinFireCount));
    changeFromField([](config::ParameterEdits& values) { values.fireCountItem = 0; });
}

void RapidFireFields::Edt_DelayTime1Change(const QString& text) {
    const auto corrected = text::correctNumber(text.toStdString(), text::number_rules::kByte);
    const QString shown = QString::fromStdString(corrected.text);
    setIfDifferent(interval_, shown);
    // The value goes through whether present or not, so an emptied field changes fireTime too; it
    // is not skipped the way the count is.
    changeFromField([time = corrected.value](config::ParameterEdits& values) { values.fireTime = time; });
}

void RapidFireFields::changeFromField(const std::function<void(config::ParameterEdits&)>& edit) {
    // Set for the length of the change, so valuesChanged raised inside it reaches follow while the
    // flag is up.
    changing_ = true;
    transfer_.change(edit);
    changing_ = false;
}

void RapidFireFields::follow() {
    // The field that made the change keeps what the user typed.
    if (changing_) return;
    const auto& values = transfer_.values();
    // An item below zero, or none, leaves the count text as it is.
    if (values.fireCountItem && *values.fireCountItem >= 0)
        setIfDifferent(count_, QString::number(*values.fireCountItem + kMinFireCount));
    if (values.fireTime) setIfDifferent(interval_, QString::number(*values.fireTime));
}

void RapidFireFields::refresh() {
    // The count as the mouse holds it, even the 1 that the list has no item for.
    count_->setText(QString::number(shell_.state().dataBuf.at(kFireKeyCountByte) + 1));
    const auto& time = transfer_.values().fireTime;
    // With no interval value the field is emptied, not left as it was.
    interval_->setText(time ? QString::number(*time) : QString());
}

}  // namespace kqm::fire::ui
