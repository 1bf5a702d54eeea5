// The fire macro editor's event editing (edit, delete, the insert panel) and recording.

#include <QLineEdit>

#include "fire/FireEventCodec.h"
#include "fire/ui/FireMacroEditor.h"
#include "keys/ui/TForm5.h"
#include "macros/EventListEdit.h"
#include "macros/ui/InsertPanel.h"
#include "macros/ui/MacroListBox.h"
#include "macros/ui/PauseRuleChoice.h"
#include "macros/ui/PictureButton.h"
#include "macros/ui/TForm6.h"
#include "macros/ui/TextMenu.h"

namespace kqm::fire::ui {

using macros::EditResult;
using macros::EditStatus;
using macros::LineKind;
using macros::ui::InsertKind;

// ---------------------------------------------------------------------------------------------------
// Edit and delete

void FireMacroEditor::openDialog(QWidget* dialog) {
    dialogs_.erase(std::remove_if(dialogs_.begin(), dialogs_.end(), [](const auto& open) { return open.isNull(); }),
                   dialogs_.end());
    dialogs_.emplace_back(dialog);
    dialog->show();
}

void FireMacroEditor::Btn_FireEditClick() {
    hideMenus();
    const int record = selectedRecord();
    const int row = eventList_->selectedRow();
    if (record <= 0 || row < 0 || row + 1 >= static_cast<int>(lines_.size()) || recording_) return;
    const auto kind = macros::lineKind(lines_[static_cast<std::size_t>(row) + 1]);
    // Only pauses and clicks are edited here; moves and repeat marks are inserted anew.
    if (kind != LineKind::Pause && kind != LineKind::Press && kind != LineKind::Release) return;
    if (refreshIfChanged() || refuseDamaged()) return;
    if (kind == LineKind::Pause) {
        auto* dialog = new macros::ui::TForm6(shell_);
        connect(dialog, &macros::ui::TForm6::confirmed, this, [this, record, row](int value) {
            editConfirmed(record, row, macros::pauseLine(static_cast<unsigned>(value)));
        });
        openDialog(dialog);
        return;
    }
    const bool press = kind == LineKind::Press;
    auto* dialog = new keys::ui::TForm5(shell_, press ? keys::KeyEventKind::Press : keys::KeyEventKind::Release);
    connect(dialog, &keys::ui::TForm5::confirmed, this,
            [this, record, row, press](const QString&, const QString& line) {
                editConfirmed(record, row, (press ? "1 " : "2 ") + line.toStdString());
            });
    openDialog(dialog);
}

void FireMacroEditor::editConfirmed(int record, int row, const std::string& line) {
    // The dialog does not block the window: the record must still be the one it was opened for.
    if (record != selectedRecord() || recording_ || inserting_ || refreshIfChanged()) return;
    const EditResult result = macros::replaceEventLine(lines_, row, line, kFireRecordSize);
    switch (result.status) {
        case EditStatus::Done:
            refreshRows(result.selected);
            (void)storeRecord();  // a refusal was said and the stored record is shown again
            return;
        case EditStatus::TooLong: shell_.RefreshFormMessagDialog(text("FireMacroFull")); return;
        case EditStatus::NoRow: return;
    }
}

void FireMacroEditor::Btn_FireDelClick() {
    hideMenus();
    const int row = eventList_->selectedRow();
    if (selectedRecord() <= 0 || row < 0 || recording_ || refreshIfChanged() || refuseDamaged()) return;
    const auto selected = macros::deleteEventRow(lines_, row);
    refreshRows(selected.value_or(-1));
    (void)storeRecord();  // a refusal was said and the stored record is shown again
}

// ---------------------------------------------------------------------------------------------------
// The insert panel

void FireMacroEditor::Btn_FireInsertClick() {
    hideMenus();
    if (selectedRecord() <= 0 || eventList_->selectedRow() < 0 || recording_ || inserting_ || refreshIfChanged() ||
        refuseDamaged()) {
        return;
    }
    inserting_ = true;
    insertTopRow_ = eventList_->indexAt(QPoint(0, 0)).row();
    insertSelectedRow_ = eventList_->selectedRow();
    nameList_->setEnabled(false);
    recordButton_->setEnabled(false);
    delayBox_->hide();
    insertPanel_->open();
}

void FireMacroEditor::closeInsertPanel() {
    inserting_ = false;
    insertPanel_->close();
    delayBox_->setVisible(unlocked_);
    nameList_->setEnabled(true);
    recordButton_->setEnabled(true);
}

void FireMacroEditor::Btn_FireOKClick() {
    if (!inserting_ || recording_) return;
    const int record = selectedRecord();
    if (record > 0 && records_[static_cast<std::size_t>(record - 1)] != shown_) {
        // The record changed while the panel was open: nothing is inserted into what it was.
        closeInsertPanel();
        (void)refreshIfChanged();
        return;
    }
    const int row = eventList_->selectedRow();
    if (row < 0) return;
    std::string line;
    switch (insertPanel_->choice().kind) {
        case InsertKind::Pause: line = macros::pauseLine(insertPanel_->pauseMs()); break;
        case InsertKind::MoveX: line = macros::moveXLine(insertPanel_->moveValue()); break;
        case InsertKind::MoveY: line = macros::moveYLine(insertPanel_->moveValue()); break;
        // The fire editor's repeat field holds the byte as stored, not a count.
        case InsertKind::RepeatStart:
            line = macros::repeatStartLine(static_cast<std::uint8_t>(insertPanel_->repeatValue()));
            break;
        case InsertKind::RepeatEnd: line = macros::repeatEndLine(); break;
        case InsertKind::Keys: return;  // not offered here
    }
    const EditResult result =
        macros::insertEventLine(lines_, row, std::move(line), insertPanel_->choice().after, kFireRecordSize);
    if (result.status != EditStatus::Done) {
        if (result.status == EditStatus::TooLong) shell_.RefreshFormMessagDialog(text("FireMacroFull"));
        return;
    }
    refreshRows(result.selected);
    closeInsertPanel();
    (void)storeRecord();  // a refusal was said and the stored record is shown again
}

void FireMacroEditor::Btn_FireCancelClick() {
    if (!inserting_ || recording_) return;
    closeInsertPanel();
    showStoredRecord();
    eventList_->restoreView(insertTopRow_, insertSelectedRow_);
}

// ---------------------------------------------------------------------------------------------------
// Recording

void FireMacroEditor::Btn_FireStartClick() {
    if (recording_) {
        stopRecording();
        return;
    }
    hideMenus();
    if (selectedRecord() <= 0 || inserting_) {
        recordButton_->rest();
        return;
    }
    // The recording replaces the record's events; it is encoded when it stops.
    clearEvents();
    startRecording({delayRules_->rule(), defaultDelayMs(), macros::RecordPlace::Append, -1, kFireRecordTarget});
}

void FireMacroEditor::startRecording(const macros::RecordingSetup& setup) {
    if (!session_->start(lines_, setup)) return;  // an empty record always has room
    recording_ = true;
    setRecordingLocks(true);
    eventList_->setFocus(Qt::OtherFocusReason);
}

void FireMacroEditor::recorded(const macros::RecordStep& step) {
    if (step.changed) refreshRows(step.selectedRow);
    if (step.stop) stopRecording();
}

void FireMacroEditor::stopRecording(bool store) {
    if (!recording_) return;
    session_->stop();
    recording_ = false;
    setRecordingLocks(false);
    if (store) (void)storeRecord();  // the recorder kept the lines within the record: this stores them
}

void FireMacroEditor::setRecordingLocks(bool recording) {
    recordButton_->setCaption(text(recording ? "Str401" : "Str400"));
    if (!recording) recordButton_->rest();
    delayRules_->setEnabled(!recording);
    setDelayRule(delayRules_->rule());
    delayField_->setEnabled(!recording);
    nameList_->setEnabled(!recording);
    eventList_->setEnabled(!recording);
}

}  // namespace kqm::fire::ui
