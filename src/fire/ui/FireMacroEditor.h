#pragma once
// The fire macro editor on the fire page: the ten fire records (LB_FireMacroName) and the event list of
// the selected one (LB_FireMacro) with its pop-up menu, the release mode, Record with its pause rule,
// and the insert panel. It is the macro page's editor applied to a 24-byte fire record: left-button
// clicks only, every pause its own line, a repeat start that shows and takes the stored byte.
//
// The editor changes the window's working fire records in place. Every completed change (an edit, a
// deletion, an insertion, a finished recording) is encoded into the selected record at once and then
// announced with recordChanged(); a change whose encoding does not fit the record is refused with a
// message and the record keeps its bytes. The editor touches nothing else: the page, on recordChanged,
// keeps the record's FireMacroTable release byte in step (fire::syncTableReleaseByte) and shows the
// record's parameters again.
//
// All controls are hidden until the page's editor mode shows them (setUnlocked).

#include <QObject>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "fire/FireMacroRecord.h"
#include "fire/ui/FireEditorStyle.h"
#include "macros/EventLines.h"
#include "macros/MacroRecord.h"
#include "macros/MacroRecorder.h"
#include "macros/ui/RecordingSession.h"
#include "shell/ui/EditorShell.h"

class QLabel;
class QLineEdit;
class QRadioButton;

namespace kqm::skin {
class SkinLabel;
}

namespace kqm::macros::ui {
class InsertPanel;
class MacroListBox;
class PauseRuleChoice;
class ReleaseChoice;
class PictureButton;
class TextMenu;
}  // namespace kqm::macros::ui

namespace kqm::fire::ui {

class FireMacroEditor : public QObject {
    Q_OBJECT
public:
    /// `page` is the fire page's container (gbPage5); `records` the window's working fire records.
    FireMacroEditor(shell::ui::EditorShell& shell, QWidget* page, FireRecords& records);

    /// Places and captions every control in the current language. Also runs by itself when the shell
    /// applies a language.
    void applyLanguage();
    /// Shows or hides all of the editor's controls; hiding first leaves the page (leavePage).
    void setUnlocked(bool shown);
    /// The page is left: a running recording stops (and is stored), menus and dialogs close, an open
    /// insert panel is cancelled.
    void leavePage();
    [[nodiscard]] bool recording() const { return recording_; }
    /// The event list's menu is open.
    [[nodiscard]] bool menuShown() const;
    /// The records were changed from outside: whatever is open is abandoned (a running recording too,
    /// without storing it) and the selected record is shown from its bytes.
    void recordsReplaced();

    /// Makes the input source of a recording; replaceable for tests. The default listens desktop-wide
    /// where the desktop allows it and to the editor's window elsewhere.
    using SourceFactory = macros::ui::RecordingInput::SourceFactory;
    void setSourceFactory(SourceFactory factory) { session_->setSourceFactory(std::move(factory)); }

    [[nodiscard]] bool unlocked() const { return unlocked_; }
    /// The selected record, 1 .. 10, or 0 for none.
    [[nodiscard]] int selectedRecord() const;
    [[nodiscard]] const macros::EventList& eventLines() const { return lines_; }

    /// Selects record row + 1 and shows its events.
    void LB_FireMacroNameClick(int row);
    void Btn_FireStartClick();
    void Btn_FireEditClick();
    void Btn_FireDelClick();
    void Btn_FireInsertClick();
    void Btn_FireOKClick();
    void Btn_FireCancelClick();
    void IB_FireReleaseStopClick() { setReleaseMode(macros::ReleaseMode::Stop); }
    void IB_FireReleaseContiueClick() { setReleaseMode(macros::ReleaseMode::Continue); }

signals:
    /// Record `record` (1 .. 10) was changed and encoded.
    void recordChanged(int record);

private:
    void build(QWidget* page);
    void buildDelayBox(QWidget* page);
    void buildReleaseChoice(QWidget* page);
    void showControls();
    void hideMenus();
    void refreshRows(int selected);
    void clearEvents();
    void showStoredRecord();
    /// Encodes the event list into the selected record; a refusal is said and the stored record shown
    /// again. True when stored.
    bool storeRecord();
    /// True (and said) when the shown record could not be read whole: it is not edited piecemeal.
    bool refuseDamaged();
    /// True when the selected record's bytes changed since they were shown; it is then shown anew.
    bool refreshIfChanged();
    void setReleaseMode(macros::ReleaseMode mode);
    [[nodiscard]] macros::ReleaseMode releaseMode() const;
    void setDelayRule(macros::PauseRule rule);
    [[nodiscard]] unsigned defaultDelayMs() const;
    void eventMenuChosen(int index);
    void editConfirmed(int record, int row, const std::string& line);
    void openDialog(QWidget* dialog);
    void closeInsertPanel();
    void startRecording(const macros::RecordingSetup& setup);
    /// Ends a recording; `store` encodes it into the record.
    void stopRecording(bool store = true);
    void recorded(const macros::RecordStep& step);
    void setRecordingLocks(bool recording);
    [[nodiscard]] QString text(const char* key) const;

    shell::ui::EditorShell& shell_;
    FireRecords& records_;
    FireEditorStyle style_;
    macros::EventList lines_;
    FireMacroRecord shown_{};  ///< the selected record's bytes as last shown or stored
    bool damaged_ = false;     ///< the shown record stopped decoding at a byte it could not read
    bool unlocked_ = false;

    macros::ui::MacroListBox* nameList_ = nullptr;
    macros::ui::MacroListBox* eventList_ = nullptr;
    macros::ui::TextMenu* eventMenu_ = nullptr;
    macros::ui::PictureButton* recordButton_ = nullptr;
    QWidget* delayBox_ = nullptr;
    QLabel* delayBase_ = nullptr;
    macros::ui::PauseRuleChoice* delayRules_ = nullptr;
    QLineEdit* delayField_ = nullptr;
    QLabel* delayUnit_ = nullptr;
    macros::ui::ReleaseChoice* release_ = nullptr;
    macros::ui::InsertPanel* insertPanel_ = nullptr;
    std::vector<QPointer<QWidget>> dialogs_;

    bool inserting_ = false;
    int insertTopRow_ = 0;
    int insertSelectedRow_ = -1;
    bool recording_ = false;
    macros::ui::RecordingSession* session_ = nullptr;
};

}  // namespace kqm::fire::ui
