#pragma once
// The macro page (page group gbPage4): the PC macro library (LB_PCMacroName) with its pop-up menu, the
// event list of the selected macro (LB_macro) with its own, the release mode, the pause rule of
// recordings, Record and New Macro, and the insert panel. Every completed change is encoded into the
// library entry and written to the library file at once; a change that cannot be stored is undone on
// screen and said.

#include <QObject>
#include <functional>
#include <memory>
#include <optional>

#include "macros/EventLines.h"
#include "macros/MacroRecord.h"
#include "macros/MacroRecorder.h"
#include "macros/PcMacroLibrary.h"
#include "macros/ui/MacroStyle.h"
#include "macros/ui/RecordingSession.h"
#include "shell/ui/EditorShell.h"

class QLabel;
class QLineEdit;
class QRadioButton;

namespace kqm::skin {
class SkinLabel;
}

namespace kqm::macros::ui {

class ReleaseChoice;

class InsertPanel;
class MacroListBox;
class PauseRuleChoice;
class PictureButton;
class TextMenu;

class MacroPage : public QObject {
    Q_OBJECT
public:
    MacroPage(shell::ui::EditorShell& shell, QWidget* page, PcMacroLibrary& library);

    /// Which file the user chose in a file dialog ("" when cancelled); replaceable for tests.
    enum class FileDialogKind { ImportOne, ImportAll, ExportOne, ExportAll };
    void setFileChooser(std::function<QString(FileDialogKind)> chooser) { fileChooser_ = std::move(chooser); }
    /// Makes the input source of a recording; replaceable for tests. The default listens desktop-wide
    /// where the desktop allows it and to the editor's window elsewhere.
    using SourceFactory = RecordingInput::SourceFactory;
    void setSourceFactory(SourceFactory factory) { session_->setSourceFactory(std::move(factory)); }

    [[nodiscard]] const EventList& eventLines() const { return lines_; }
    /// The selected library entry, -1 for none.
    [[nodiscard]] int selectedEntry() const;
    [[nodiscard]] bool recording() const { return recording_; }

    /// Rebuilds the library list from the library.
    void RefreshPCMacroName();
    /// Selects library entry `row` and shows its macro.
    void LB_PCMacroNameClick(int row);

    // The library's pop-up menu and the name dialog.
    void Btn_NewMacroClick();
    void Btn_NewClick();
    void Btn_NewNameClick();
    void nameConfirmed(const QString& name);
    void Btn_DelPCMacroClick();
    void Btn_ImportOneClick();
    void Btn_ImportClick();
    void Btn_ExportOneClick();
    void Btn_ExportClick();

    // The event list's pop-up menu and the insert panel.
    void Btn_EditClick();
    void Btn_DelClick();
    void Btn_InsertClick();
    void Btn_OKClick();
    void Btn_CancelClick();

    // Recording.
    void Btn_StartClick();
    void Btn_InsertStartClick();

    void IB_ReleaseStopClick() { setReleaseMode(ReleaseMode::Stop); }
    void IB_ReleaseContiueClick() { setReleaseMode(ReleaseMode::Continue); }

    /// Shows a library problem in the user's language; true when there was none.
    bool reportLibraryResult(const LibraryResult& result);

private:
    void build(QWidget* page);
    void applyLanguage();
    void pageEntered(shell::ui::PageId page);
    void hideMenus();
    void refreshRows(int selected);
    void clearMacro();
    void showStoredMacro();
    /// Encodes the event list into the selected entry and saves the library; on a failure the stored
    /// macro is shown again. True when stored.
    bool storeMacro();
    void setReleaseMode(ReleaseMode mode);
    [[nodiscard]] ReleaseMode releaseMode() const;
    void setDelayRule(PauseRule rule);
    [[nodiscard]] unsigned defaultDelayMs() const;
    void openNameDialog();
    void libraryMenuChosen(int index);
    void eventMenuChosen(int index);
    void editConfirmed(int entry, int row, const std::string& line);
    /// Applies an edit of the event list: refused edits are said, done ones stored.
    void finishEdit(int status, int selected);
    void closeInsertPanel();
    void startRecording(const RecordingSetup& setup, bool insert);
    void stopRecording();
    void showRecordHint();
    void recorded(const RecordStep& step);
    void setWholeRecordingLocks(bool recording);
    QString chooseFile(FileDialogKind kind);
    [[nodiscard]] QString text(const char* key) const;

    shell::ui::EditorShell& shell_;
    PcMacroLibrary& library_;
    MacroStyle style_;
    EventList lines_;
    MacroListBox* libraryList_ = nullptr;
    MacroListBox* eventList_ = nullptr;
    TextMenu* libraryMenu_ = nullptr;
    TextMenu* eventMenu_ = nullptr;
    PictureButton* newButton_ = nullptr;
    PictureButton* recordButton_ = nullptr;
    QWidget* delayBox_ = nullptr;
    PauseRuleChoice* delayRules_ = nullptr;
    QLineEdit* delayField_ = nullptr;
    QLabel* hint_ = nullptr;
    ReleaseChoice* release_ = nullptr;
    InsertPanel* insertPanel_ = nullptr;

    enum class NameFor { New, Rename };
    NameFor nameFor_ = NameFor::New;
    bool inserting_ = false;
    int insertTopRow_ = 0;
    int insertSelectedRow_ = -1;
    bool recording_ = false;
    bool insertRecording_ = false;
    RecordingSession* session_ = nullptr;
    std::function<QString(FileDialogKind)> fileChooser_;
};

}  // namespace kqm::macros::ui
