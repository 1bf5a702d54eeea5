// The macro page's event editing (edit, delete, the insert panel) and recording.

#include <QLabel>
#include <QLineEdit>

#include "keys/ui/TForm5.h"
#include "macros/EventListEdit.h"
#include "macros/ui/InsertPanel.h"
#include "macros/ui/MacroListBox.h"
#include "macros/ui/MacroPage.h"
#include "macros/ui/PauseRuleChoice.h"
#include "macros/ui/PictureButton.h"
#include "macros/ui/TForm6.h"
#include "macros/ui/TForm7.h"
#include "macros/ui/TextMenu.h"
#include "text/NumberRules.h"

namespace kqm::macros::ui {
namespace {

/// The repeat start of a count; a count of 0 plays the section once, like 1.
std::string repeatLine(int count) { return *repeatStartLineForCount(std::max(count, 1)); }

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Edit and delete

void MacroPage::Btn_EditClick() {
    hideMenus();
    const int entry = selectedEntry();
    const int row = eventList_->selectedRow();
    // A list row r reads its kind from lines_[r + 1], so a row with no line after it opens
    // nothing.
    if (entry < 0 || row < 0 || row + 1 >= static_cast<int>(lines_.size())) return;
    const auto kind = lineKind(lines_[static_cast<std::size_t>(row) + 1]);
    // A line of no known kind opens no dialog.
    if (!kind) return;
    // Connects the dialog's confirmed(int) to editConfirmed, passing the line that makeLine builds
    // from the value, and then shows the dialog. The signal's class is taken from the pointer's
    // type, so TForm6 and TForm7 share this code.
    const auto confirmNumber = [this, entry, row](auto* dialog, auto makeLine) {
        connect(dialog, &std::remove_pointer_t<decltype(dialog)>::confirmed, this,
                [this, entry, row, makeLine](int value) { editConfirmed(entry, row, makeLine(value)); });
        dialog->show();
    };
    switch (*kind) {
        case LineKind::Pause:
            // The pause value is cast to unsigned for pauseLine.
            confirmNumber(new TForm6(shell_), [](int value) { return pauseLine(static_cast<unsigned>(value)); });
            return;
        case LineKind::Press:
        case LineKind::Release: {
            const bool press = *kind == LineKind::Press;
            auto* dialog =
                new keys::ui::TForm5(shell_, press ? keys::KeyEventKind::Press : keys::KeyEventKind::Release);
            connect(dialog, &keys::ui::TForm5::confirmed, this,
                    [this, entry, row, press](const QString&, const QString& line) {
                        // Press lines are written as "1 " and release lines as "2 ", followed by
                        // the line text the key dialog hands back.
                        editConfirmed(entry, row, (press ? "1 " : "2 ") + line.toStdString());
                    });
            dialog->show();
            return;
        }
        case LineKind::MoveXPositive:
        case LineKind::MoveXNegative:
            // Both X directions open the same signed-byte field, and the typed value goes to
            // moveXLine as it is.
            confirmNumber(new TForm7(shell_, text::number_rules::kSignedByte),
                          [](int value) { return moveXLine(value); });
            return;
        case LineKind::MoveYPositive:
        case LineKind::MoveYNegative:
            confirmNumber(new TForm7(shell_, text::number_rules::kSignedByte),
                          [](int value) { return moveYLine(value); });
            return;
        case LineKind::RepeatStart:
            // repeatLine turns a count of 0 into 1.
            confirmNumber(new TForm7(shell_, text::number_rules::kRepeatValue), repeatLine);
            return;
        // A repeat end carries no value, so it has nothing to edit.
        case LineKind::RepeatEnd: return;
    }
}

void MacroPage::editConfirmed(int entry, int row, const std::string& line) {
    // The dialog does not block the window: the macro must still be the one it was opened for.
    if (entry != selectedEntry() || recording_) return;
    // The new line replaces the row's line only while the content stays within kMacroContentSize.
    // The status and the row to select go on to finishEdit.
    const EditResult result = replaceEventLine(lines_, row, line, kMacroContentSize);
    finishEdit(static_cast<int>(result.status), result.selected);
}

void MacroPage::finishEdit(int status, int selected) {
    // Done redraws the rows with `selected` chosen and stores the macro. TooLong shows "MacroFull"
    // and leaves the lines as they were. NoRow does nothing.
    switch (static_cast<EditStatus>(status)) {
        case EditStatus::Done:
            refreshRows(selected);
            (void)storeMacro();  // a failure was said and the stored macro is shown again
            return;
        case EditStatus::TooLong: shell_.RefreshFormMessagDialog(text("MacroFull")); return;
        case EditStatus::NoRow: return;
    }
}

void MacroPage::Btn_DelClick() {
    hideMenus();
    const int row = eventList_->selectedRow();
    if (selectedEntry() < 0 || row < 0) return;
    // deleteEventRow gives the row to select afterwards, or nothing; with nothing, refreshRows
    // gets -1.
    const auto selected = deleteEventRow(lines_, row);
    refreshRows(selected.value_or(-1));
    (void)storeMacro();  // a failure was said and the stored macro is shown again
}

// ---------------------------------------------------------------------------------------------------
// The insert panel

void MacroPage::Btn_InsertClick() {
    hideMenus();
    if (selectedEntry() < 0 || eventList_->selectedRow() < 0 || recording_) return;
    inserting_ = true;
    insertTopRow_ = eventList_->indexAt(QPoint(0, 0)).row();
    insertSelectedRow_ = eventList_->selectedRow();
    // While the panel is open, the library list and the record and new buttons are locked and the
    // delay box is hidden. closeInsertPanel undoes each of these.
    libraryList_->setEnabled(false);
    recordButton_->setEnabled(false);
    newButton_->setEnabled(false);
    delayBox_->hide();
    insertPanel_->open();
}

void MacroPage::closeInsertPanel() {
    inserting_ = false;
    insertPanel_->close();
    delayBox_->show();
    libraryList_->setEnabled(true);
    recordButton_->setEnabled(true);
    // New comes back only while the library can still take a macro.
    newButton_->setEnabled(library_.canAddMacro());
}

void MacroPage::Btn_OKClick() {
    if (!inserting_ || recording_) return;
    const InsertChoice& choice = insertPanel_->choice();
    const int row = eventList_->selectedRow();
    std::optional<std::string> line;
    // Each kind except Keys builds one line from the panel's values. Keys adds none, since its
    // keys were recorded into lines_ while the panel was open.
    switch (choice.kind) {
        case InsertKind::Pause: line = pauseLine(insertPanel_->pauseMs()); break;
        case InsertKind::MoveX: line = moveXLine(insertPanel_->moveValue()); break;
        case InsertKind::MoveY: line = moveYLine(insertPanel_->moveValue()); break;
        case InsertKind::RepeatStart: line = repeatLine(insertPanel_->repeatValue()); break;
        case InsertKind::RepeatEnd: line = repeatEndLine(); break;
        case InsertKind::Keys: break;  // recorded into the list already
    }
    if (line) {
        // With no selected row nothing is inserted and the panel stays open.
        if (row < 0) return;
        // choice.after places the line after the selected row; otherwise it goes before it.
        const EditResult result = insertEventLine(lines_, row, *line, choice.after, kMacroContentSize);
        // A line that would overflow the macro leaves the panel open with the "MacroFull" message.
        if (result.status == EditStatus::TooLong) {
            shell_.RefreshFormMessagDialog(text("MacroFull"));
            return;
        }
        refreshRows(result.selected);
    }
    // This line is also reached for Keys, so recorded keys are stored here.
    closeInsertPanel();
    (void)storeMacro();  // a failure was said and the stored macro is shown again
}

void MacroPage::Btn_CancelClick() {
    if (!inserting_ || recording_) return;
    closeInsertPanel();
    // Keys recorded into the list since the panel opened are thrown away.
    showStoredMacro();
    eventList_->restoreView(insertTopRow_, insertSelectedRow_);
}

// ---------------------------------------------------------------------------------------------------
// Recording

void MacroPage::Btn_StartClick() {
    // During a recording this button stops only a whole-macro recording; an insert recording is
    // stopped by the panel's own record button (Btn_InsertStartClick).
    if (recording_) {
        if (!insertRecording_) stopRecording();
        return;
    }
    if (selectedEntry() < 0 || inserting_) {
        // The press left the button showing its pressed picture; rest() turns it back, since
        // nothing will start.
        recordButton_->rest();
        return;
    }
    // A whole recording empties the macro first and then appends, so its row is -1.
    clearMacro();
    startRecording({delayRules_->rule(), defaultDelayMs(), RecordPlace::Append, -1}, false);
}

void MacroPage::Btn_InsertStartClick() {
    if (recording_) {
        if (insertRecording_) stopRecording();
        return;
    }
    const int row = eventList_->selectedRow();
    if (!inserting_ || row < 0) {
        insertPanel_->recordButton().rest();
        return;
    }
    // Insert recording places its keys before or after the selected row, following the panel's
    // after choice.
    const RecordPlace place = insertPanel_->choice().after ? RecordPlace::After : RecordPlace::Before;
    startRecording({insertPanel_->rule(), insertPanel_->pauseMs(), place, row}, true);
}

void MacroPage::startRecording(const RecordingSetup& setup, bool insert) {
    // If the session cannot start, only the "MacroFull" message is shown and no flag or lock
    // changes.
    if (!session_->start(lines_, setup)) {
        shell_.RefreshFormMessagDialog(text("MacroFull"));
        return;
    }
    // The flags are set before showRecordHint, which reads them.
    recording_ = true;
    insertRecording_ = insert;
    showRecordHint();
    // An insert recording changes only the panel. A whole recording locks the page and gives the
    // event list the focus.
    if (insert) {
        insertPanel_->setRecording(true);
    } else {
        setWholeRecordingLocks(true);
        eventList_->setFocus(Qt::OtherFocusReason);
    }
}

void MacroPage::showRecordHint() {
    // Below the delay box, which an insert recording's panel covers: how the recording ends, and where the
    // window's own events are all it hears, that only keys typed into it count.
    const bool windowOnly = recording_ && !session_->desktopWide();
    hint_->setText(windowOnly ? text("MacroRecordHint") + QLatin1Char(' ') + text("MacroStopHint")
                              : text("MacroStopHint"));
    // Only a whole recording shows the hint.
    hint_->setVisible(recording_ && !insertRecording_);
}

void MacroPage::recorded(const RecordStep& step) {
    if (step.changed) refreshRows(step.selectedRow);
    // The stop is handled after the rows are redrawn, so the step's last change is still shown.
    if (step.stop) stopRecording();
}

void MacroPage::stopRecording() {
    // A call while not recording does nothing, so a second stop is harmless.
    if (!recording_) return;
    session_->stop();
    recording_ = false;
    hint_->hide();
    // After an insert recording the panel stays open and nothing is stored until OK.
    if (insertRecording_) {
        insertRecording_ = false;
        // The recorded lines wait for OK or Cancel.
        insertPanel_->setRecording(false);
        return;
    }
    setWholeRecordingLocks(false);
    (void)storeMacro();  // a failure was said and the stored macro is shown again
}

void MacroPage::setWholeRecordingLocks(bool recording) {
    // The caption reads Str401 while recording and Str400 otherwise.
    recordButton_->setCaption(text(recording ? "Str401" : "Str400"));
    if (!recording) recordButton_->rest();
    delayRules_->setEnabled(!recording);
    setDelayRule(delayRules_->rule());
    delayField_->setEnabled(!recording);
    libraryList_->setEnabled(!recording);
    eventList_->setEnabled(!recording);
    // New is enabled only when not recording and the library can add a macro.
    newButton_->setEnabled(!recording && library_.canAddMacro());
}

}  // namespace kqm::macros::ui
