/*
 * Runs the macro page. It ties two MacroListBox lists, two TextMenu pop-ups, the New and Record
 * buttons, the release choice, the pause-rule box and the insert panel to a PcMacroLibrary, and to
 * the EditorShell for texts, layout, pictures and messages. Picking a library row decodes that
 * entry's stored content into lines_; the event list mirrors lines_ from its second line on.
 * Library commands call the library, pass its LibraryResult through reportLibraryResult, then
 * rebuild the name list and select the row the result names. applyLanguage takes all geometry and
 * style from the current layout section and runs again on each languageApplied.
 */
#include "macros/ui/MacroPage.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include "macros/MacroCodec.h"
#include "macros/ui/InsertPanel.h"
#include "macros/ui/MacroListBox.h"
#include "macros/ui/PauseRuleChoice.h"
#include "macros/ui/PictureButton.h"
#include "macros/ui/ReleaseChoice.h"
#include "macros/ui/TForm3.h"
#include "macros/ui/TextMenu.h"
#include "skin/LayoutReader.h"
#include "skin/ui/SkinLabel.h"
#include "text/NumberRules.h"

namespace kqm::macros::ui {
namespace {

// Fixed widths of the two lists; both take their height from the layout value PCMacroName_H.
constexpr int kLibraryListWidth = 200;
constexpr int kEventListWidth = 252;
// Besides sizing the delay box, this places the record hint just below it in applyLanguage.
constexpr QSize kDelayBoxSize(280, 134);
constexpr QSize kDelayFieldSize(64, 22);
constexpr QSize kReleaseLabelSize(220, 22);
constexpr int kReleaseCaptionIndent = 28;

// Each entry pairs a button name with a text key. kLibraryCommands must keep the same order,
// because libraryMenuChosen calls the command at the chosen entry's index.
constexpr std::array<TextMenuEntry, 7> kLibraryMenu{{
    {"Btn_NewMacro", "Str432"},
    {"Btn_NewName", "Str402"},
    {"Btn_DelPCMacro", "Str433"},
    {"Btn_ImportOne", "Str406"},
    {"Btn_Import", "Str407"},
    {"Btn_ExportOne", "Str404"},
    {"Btn_Export", "Str405"},
}};
constexpr std::array<void (MacroPage::*)(), 7> kLibraryCommands{
    &MacroPage::Btn_NewMacroClick,  &MacroPage::Btn_NewNameClick, &MacroPage::Btn_DelPCMacroClick,
    &MacroPage::Btn_ImportOneClick, &MacroPage::Btn_ImportClick,  &MacroPage::Btn_ExportOneClick,
    &MacroPage::Btn_ExportClick,
};

// Paired by index with kEventCommands in the same way as the library menu.
constexpr std::array<TextMenuEntry, 3> kEventMenu{{
    {"Btn_Edit", "Str435"},
    {"Btn_Del", "Str408"},
    {"Btn_Insert", "Str409"},
}};
constexpr std::array<void (MacroPage::*)(), 3> kEventCommands{
    &MacroPage::Btn_EditClick,
    &MacroPage::Btn_DelClick,
    &MacroPage::Btn_InsertClick,
};

/// The release-mode choice: [0] stop, [1] continue.
struct ReleaseNames {
    const char* face;
    const char* label;
    const char* radio;
    const char* layoutStem;
    const char* textKey;
};
// build and applyLanguage read both entries by the same index, so the face, label, radio and
// layout stem at index k must all describe one option.
constexpr std::array<ReleaseNames, 2> kReleaseChoice{{
    {"Img_ReleaseStop", "IB_ReleaseStop", "rb_ReleaseStop", "ReleaseStop", "Str436"},
    {"Img_ReleaseContiue", "IB_ReleaseContiue", "rb_ReleaseContinue", "ReleaseContinue", "Str437"},
}};

/// What a library command's failure says; nothing for the failures that stay silent.
struct LibraryMessage {
    LibraryError error;
    const char* textKey;
};
// Several errors share one text. A nullptr key, as for LibraryFull, makes that error show nothing,
// and so does an error not in the table. The text's %1 is replaced with the result's detail.
constexpr std::array<LibraryMessage, 9> kLibraryMessages{{
    {LibraryError::DuplicateName, "Str106"},
    {LibraryError::EmptyName, "MacroFileNoMacro"},
    {LibraryError::EmptyFile, "MacroFileNoMacro"},
    {LibraryError::NameTooLong, "MacroNameInvalid"},
    {LibraryError::InvalidName, "MacroNameInvalid"},
    {LibraryError::ReadFailed, "MacroFileNotRead"},
    {LibraryError::WriteFailed, "MacroLibraryNotSaved"},
    {LibraryError::NotLoaded, "MacroLibraryNotLoaded"},
    {LibraryError::LibraryFull, nullptr},
}};

// The explicit length means the whole string is converted, NUL bytes included.
QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// build comes first because applyLanguage and RefreshPCMacroName use the widgets it creates.
// applyLanguage also runs once here, so the first layout does not wait for a languageApplied
// signal.
MacroPage::MacroPage(shell::ui::EditorShell& shell, QWidget* page, PcMacroLibrary& library)
    : QObject(page), shell_(shell), library_(library) {
    build(page);
    connect(&shell_, &shell::ui::EditorShell::languageApplied, this, &MacroPage::applyLanguage);
    connect(&shell_, &shell::ui::EditorShell::pageEntered, this, &MacroPage::pageEntered);
    applyLanguage();
    RefreshPCMacroName();
}

void MacroPage::build(QWidget* page) {
    const auto& pictures = shell_.pictures();
    libraryList_ = new MacroListBox(QStringLiteral("LB_PCMacroName"), MacroListBox::Rows::Names, pictures, page);
    eventList_ = new MacroListBox(QStringLiteral("LB_macro"), MacroListBox::Rows::Events, pictures, page);
    connect(libraryList_, &MacroListBox::rowPressed, this, &MacroPage::LB_PCMacroNameClick);
    // A press below the library rows unselects the macro and empties the event list, which then
    // takes the focus.
    connect(libraryList_, &MacroListBox::pressedBelowRows, this, [this] {
        hideMenus();
        clearMacro();
        eventList_->setFocus(Qt::MouseFocusReason);
    });
    connect(libraryList_, &MacroListBox::menuRequested, this,
            [this](const QPoint& at, bool byKeyboard) { libraryMenu_->popUp(at, byKeyboard); });
    connect(eventList_, &MacroListBox::rowPressed, this, [this] { hideMenus(); });
    connect(eventList_, &MacroListBox::pressedBelowRows, this, &MacroPage::hideMenus);
    // The event menu opens only when a macro and an event row are selected and no insertion is
    // under way; otherwise the request is dropped.
    connect(eventList_, &MacroListBox::menuRequested, this, [this](const QPoint& at, bool byKeyboard) {
        if (selectedEntry() >= 0 && eventList_->selectedRow() >= 0 && !inserting_) eventMenu_->popUp(at, byKeyboard);
    });

    libraryMenu_ = new TextMenu(QStringLiteral("Pnl_PCMacro"), kLibraryMenu, shell_);
    connect(libraryMenu_, &TextMenu::triggered, this, &MacroPage::libraryMenuChosen);
    eventMenu_ = new TextMenu(QStringLiteral("Pnl_DevContent"), kEventMenu, shell_);
    connect(eventMenu_, &TextMenu::triggered, this, &MacroPage::eventMenuChosen);

    newButton_ = new PictureButton(QStringLiteral("New"), QStringLiteral("MacroS"), pictures, page);
    connect(newButton_, &PictureButton::clicked, this, &MacroPage::Btn_NewClick);
    recordButton_ = new PictureButton(QStringLiteral("Start"), QStringLiteral("MacroS"), pictures, page);
    connect(recordButton_, &PictureButton::clicked, this, &MacroPage::Btn_StartClick);
    // The session is told about every record button: New and Record here, and the insert panel's
    // button once the panel exists below.
    session_ = new RecordingSession(this);
    for (auto* button : {newButton_, recordButton_}) session_->addRecordButton(*button);
    connect(session_, &RecordingSession::stopRequested, this, &MacroPage::stopRecording);
    connect(session_, &RecordingSession::recorded, this, &MacroPage::recorded);

    release_ = new ReleaseChoice({{{kReleaseChoice[0].face, kReleaseChoice[0].label, kReleaseChoice[0].radio},
                                   {kReleaseChoice[1].face, kReleaseChoice[1].label, kReleaseChoice[1].radio}}},
                                 shell_.pictures(), page);
    // Continue is the release mode until a stored macro sets its own.
    setReleaseMode(ReleaseMode::Continue);

    delayBox_ = new QWidget(page);
    delayBox_->setObjectName(QStringLiteral("Gb_Delay"));
    delayBox_->resize(kDelayBoxSize);
    delayRules_ = new PauseRuleChoice(QString(), delayBox_, shell_, false);
    connect(delayRules_, &PauseRuleChoice::ruleChosen, this, &MacroPage::setDelayRule);
    delayField_ = new QLineEdit(delayBox_);
    delayField_->setObjectName(QStringLiteral("Edt_Delay"));
    // The field starts at 50 and takes at most five digits; the validator lets only digits in.
    delayField_->setText(QStringLiteral("50"));
    delayField_->setMaxLength(5);
    delayField_->setAlignment(Qt::AlignCenter);
    delayField_->setContextMenuPolicy(Qt::NoContextMenu);
    delayField_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), delayField_));
    // textEdited fires only for user edits, not for the setText below, so the correction cannot
    // loop. The field is rewritten only when correctNumber under kPauseMs changes the text.
    connect(delayField_, &QLineEdit::textEdited, this, [this](const QString& typed) {
        const QString corrected = fromUtf8(text::correctNumber(typed.toStdString(), text::number_rules::kPauseMs).text);
        if (corrected != typed) delayField_->setText(corrected);
    });

    hint_ = new QLabel(page);
    hint_->setObjectName(QStringLiteral("lbl_RecordHint"));
    hint_->setWordWrap(true);
    hint_->hide();

    insertPanel_ = new InsertPanel(shell_, page);
    connect(insertPanel_, &InsertPanel::okClicked, this, &MacroPage::Btn_OKClick);
    connect(insertPanel_, &InsertPanel::cancelClicked, this, &MacroPage::Btn_CancelClick);
    connect(insertPanel_, &InsertPanel::recordClicked, this, &MacroPage::Btn_InsertStartClick);
    session_->addRecordButton(insertPanel_->recordButton());
    // Recorded is the starting pause rule, which also leaves the delay field read-only.
    setDelayRule(PauseRule::Recorded);
}

QString MacroPage::text(const char* key) const { return shell_.langText(key); }

void MacroPage::applyLanguage() {
    style_ = MacroStyle::fromLayout(shell_.layoutDocument(), shell_.layoutSection(), shell_.languageFont());
    skin::LayoutReader layout(shell_.layoutDocument(), shell_.layoutSection());
    // 440 is the list height used when the layout has no PCMacroName_H; both lists use the same
    // height.
    const int listHeight = layout.value("PCMacroName_H", 440);
    const auto libraryAt = layout.position("PCMacroName");
    libraryList_->setGeometry(libraryAt.x, libraryAt.y, kLibraryListWidth, listHeight);
    const auto eventsAt = layout.position("MacroContent");
    eventList_->setGeometry(eventsAt.x, eventsAt.y, kEventListWidth, listHeight);
    for (auto* list : {libraryList_, eventList_}) list->setStyle(style_);
    libraryMenu_->apply(style_);
    eventMenu_->apply(style_);

    const auto newAt = layout.position("BtnNew");
    newButton_->place({newAt.x, newAt.y}, style_);
    newButton_->setCaption(text("Str432"));
    const auto startAt = layout.position("BtnStart");
    recordButton_->place({startAt.x, startAt.y}, style_);
    // Str401 is shown only while a whole-macro recording runs; an insert recording keeps Str400.
    recordButton_->setCaption(text(recording_ && !insertRecording_ ? "Str401" : "Str400"));

    for (std::size_t k = 0; k < kReleaseChoice.size(); ++k) {
        const auto at = layout.position(kReleaseChoice[k].layoutStem);
        release_->face(k)->move(at.x, at.y);
        // The page picture carries the option's name; the label is the place to click.
        release_->label(k)->setGeometry(at.x - 2, at.y - 1, kReleaseLabelSize.width(), kReleaseLabelSize.height());
        release_->label(k)->setIndent(kReleaseCaptionIndent);
        release_->label(k)->setAccessibleName(text(kReleaseChoice[k].textKey));
        release_->label(k)->raise();
    }

    const auto boxAt = layout.position("DelayTime");
    delayBox_->move(boxAt.x, boxAt.y);
    const auto rulesAt = layout.position("RecDelay");
    delayRules_->place({rulesAt.x, rulesAt.y}, layout.value("RecDelay_H", 30), style_);
    const auto fieldAt = layout.position("DelayEdit");
    delayField_->setGeometry(fieldAt.x, fieldAt.y, kDelayFieldSize.width(), kDelayFieldSize.height());
    delayField_->setFont(style_.font);
    // Reapplying the current rule restyles the delay field with the new style_'s edit sheet.
    setDelayRule(delayRules_->rule());

    showRecordHint();
    hint_->setFont(style_.font);
    QPalette palette = hint_->palette();
    palette.setColor(QPalette::WindowText, style_.text);
    hint_->setPalette(palette);
    // With the box at (x, y), the hint spans x + 10 to x + 280 and starts at y + 142, which is 8
    // px under the 134 px box, and is 60 px tall.
    hint_->setGeometry(boxAt.x + 10, boxAt.y + kDelayBoxSize.height() + 8, kDelayBoxSize.width() - 10, 60);

    insertPanel_->applyLanguage(style_, InsertPanel::layoutPlaces(shell_));
    // The delay box and the insert panel share their place: one of them shows.
    delayBox_->setVisible(!inserting_);
    insertPanel_->setVisible(inserting_);
}

// Leaving the macro page stops any recording in progress. Entering it shows whichever of the delay
// box and the insert panel matches inserting_.
void MacroPage::pageEntered(shell::ui::PageId page) {
    if (page != shell::ui::PageId::Macro) {
        if (recording_) stopRecording();
        return;
    }
    delayBox_->setVisible(!inserting_);
    insertPanel_->setVisible(inserting_);
}

void MacroPage::hideMenus() {
    libraryMenu_->hide();
    eventMenu_->hide();
}

int MacroPage::selectedEntry() const { return libraryList_->selectedRow(); }

// setRows clears the selection, so callers reselect afterwards. New is enabled only when there is
// room and no recording or insertion is under way. The menu's first entry follows room alone, and
// Btn_NewMacroClick checks the rest itself.
void MacroPage::RefreshPCMacroName() {
    QStringList rows;
    for (const auto& row : library_.library().rows()) rows << fromUtf8(row);
    libraryList_->setRows(rows);
    libraryList_->scrollToBottom();
    const bool room = library_.canAddMacro();
    newButton_->setEnabled(room && !recording_ && !inserting_);
    libraryMenu_->button(0)->setEnabled(room);
}

// ---------------------------------------------------------------------------------------------------
// Showing a macro

void MacroPage::refreshRows(int selected) {
    QStringList rows;
    for (std::size_t i = 1; i < lines_.size(); ++i) rows << fromUtf8(lines_[i]);
    eventList_->setRows(rows);
    eventList_->selectRow(selected);
}

void MacroPage::clearMacro() {
    lines_.clear();
    refreshRows(-1);
}

void MacroPage::LB_PCMacroNameClick(int row) {
    hideMenus();
    libraryList_->selectRow(row);
    showStoredMacro();
}

// The list is emptied first. Without a selection, or for an entry with no events, it stays empty
// and the release mode and pause rule are left as they were.
void MacroPage::showStoredMacro() {
    clearMacro();
    const int entry = selectedEntry();
    if (entry < 0) return;
    const MacroContent& content = library_.library().entry(entry).content;
    if (!recordHasEvents(content)) return;
    const DecodedMacro decoded = decodeMacroContent(content);
    if (decoded.releaseMode) setReleaseMode(*decoded.releaseMode);
    lines_ = decoded.lines;
    switch (decoded.delayMode) {
        case DelayMode::Recorded: setDelayRule(PauseRule::Recorded); break;
        case DelayMode::Default:
            delayField_->setText(QString::number(decoded.defaultDelayMs));
            setDelayRule(PauseRule::Default);
            break;
        case DelayMode::None: setDelayRule(PauseRule::None); break;
    }
    refreshRows(static_cast<int>(lines_.size()) - 2);
}

bool MacroPage::storeMacro() {
    const int entry = selectedEntry();
    if (entry < 0) return false;
    // encodeEventList fills a copy of the entry's current content. The copy reaches setContent
    // only when encoding succeeds.
    MacroContent content = library_.library().entry(entry).content;
    const EncodeResult encoded = encodeEventList(lines_, releaseMode(), content);
    const bool stored = encoded.ok() ? reportLibraryResult(library_.setContent(entry, content)) : false;
    // An encoding failure shows MacroFull and never reaches the library.
    if (!encoded.ok()) shell_.RefreshFormMessagDialog(text("MacroFull"));
    if (!stored) {
        // What the screen shows must be what the library holds.
        const int row = eventList_->selectedRow();
        showStoredMacro();
        eventList_->selectRow(row);
    }
    return stored;
}

void MacroPage::setReleaseMode(ReleaseMode mode) { release_->setMode(mode); }

ReleaseMode MacroPage::releaseMode() const { return release_->mode(); }

void MacroPage::setDelayRule(PauseRule rule) {
    delayRules_->setRule(rule);
    // The field is editable only under the Default rule and outside a recording.
    const bool editable = rule == PauseRule::Default && !recording_;
    delayField_->setReadOnly(!editable);
    delayField_->setStyleSheet(style_.editSheet(editable));
}

// A field that correctNumber gives no value for yields 0 ms.
unsigned MacroPage::defaultDelayMs() const {
    const auto value = text::correctNumber(delayField_->text().toStdString(), text::number_rules::kPauseMs).value;
    return static_cast<unsigned>(value.value_or(0));
}

// ---------------------------------------------------------------------------------------------------
// The library

void MacroPage::libraryMenuChosen(int index) { (this->*kLibraryCommands.at(static_cast<std::size_t>(index)))(); }

// at() throws on an index past the table instead of calling through a stray pointer; the same
// holds for libraryMenuChosen.
void MacroPage::eventMenuChosen(int index) { (this->*kEventCommands.at(static_cast<std::size_t>(index)))(); }

// The kept-aside notice is shown even when the change itself succeeded, and before any error
// message.
bool MacroPage::reportLibraryResult(const LibraryResult& result) {
    if (!result.keptAside.empty()) {
        // The damaged library file was moved away before this change wrote a new one: say where it went.
        shell_.RefreshFormMessagDialog(
            text("MacroLibraryKeptAside").replace(QStringLiteral("%1"), fromUtf8(result.keptAside)));
    }
    if (result.ok()) return true;
    // Each error appears in the table once, so at most one message is shown for it.
    for (const auto& message : kLibraryMessages) {
        if (message.error != result.error || message.textKey == nullptr) continue;
        shell_.RefreshFormMessagDialog(text(message.textKey).replace(QStringLiteral("%1"), fromUtf8(result.detail)));
    }
    return false;
}

// nameConfirmed reads nameFor_, so callers set it before opening the dialog.
void MacroPage::openNameDialog() {
    auto* dialog = new TForm3(shell_);
    connect(dialog, &TForm3::confirmed, this, &MacroPage::nameConfirmed);
    dialog->show();
}

// The event list is cleared before the name is asked for, so the new macro starts empty on screen.
void MacroPage::Btn_NewMacroClick() {
    hideMenus();
    if (!library_.canAddMacro() || recording_ || inserting_) return;
    nameFor_ = NameFor::New;
    clearMacro();
    openNameDialog();
}

void MacroPage::Btn_NewClick() { Btn_NewMacroClick(); }

void MacroPage::Btn_NewNameClick() {
    hideMenus();
    if (selectedEntry() < 0) return;
    nameFor_ = NameFor::Rename;
    openNameDialog();
}

// newButton_ is reset first in every case. An empty name does nothing. A rename applies to the
// entry selected when the name is confirmed.
void MacroPage::nameConfirmed(const QString& name) {
    newButton_->rest();
    if (name.isEmpty()) return;
    const std::string text = name.toStdString();
    const LibraryResult result =
        nameFor_ == NameFor::Rename ? library_.rename(selectedEntry(), text) : library_.newMacro(text);
    if (!reportLibraryResult(result)) return;
    RefreshPCMacroName();
    // result.selected is the row the library names for the changed or new entry.
    libraryList_->selectRow(result.selected);
}

// The library picks the row to show after the removal. LB_PCMacroNameClick also loads that row's
// macro; an out-of-range row leaves nothing selected and the event list empty.
void MacroPage::Btn_DelPCMacroClick() {
    hideMenus();
    const int entry = selectedEntry();
    if (entry < 0) return;
    const LibraryResult result = library_.remove(entry);
    if (!reportLibraryResult(result)) return;
    RefreshPCMacroName();
    LB_PCMacroNameClick(result.selected);
}

// An installed fileChooser_ replaces the dialog entirely. Exports get a save dialog that accepts
// any name; imports get an open dialog for existing files. Both filter on .bin.
QString MacroPage::chooseFile(FileDialogKind kind) {
    if (fileChooser_) return fileChooser_(kind);
    const bool save = kind == FileDialogKind::ExportOne || kind == FileDialogKind::ExportAll;
    QFileDialog dialog(&shell_);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter(save ? QStringLiteral("SaveFile(*.bin)") : QStringLiteral("LoadFile(*.bin)"));
    // The suffix is added before the dialog asks about overwriting, so it asks about the real file.
    if (save) dialog.setDefaultSuffix(QStringLiteral("bin"));
    // A cancelled dialog returns an empty string, which every caller treats as a stop.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

// Imports one macro file as a new entry and shows it. The room check comes before the dialog, so
// no file is asked for when it could not be added.
void MacroPage::Btn_ImportOneClick() {
    hideMenus();
    // The last entry is never filled by importing one macro.
    if (library_.count() >= static_cast<int>(kLibraryEntryCount) - 1) return;
    const QString file = chooseFile(FileDialogKind::ImportOne);
    if (file.isEmpty()) return;
    const LibraryResult result = library_.importOne(file.toStdString());
    if (!reportLibraryResult(result)) return;
    RefreshPCMacroName();
    LB_PCMacroNameClick(result.selected);
}

// On success the shown macro is cleared and the name list rebuilt. On failure the page is left as
// it was, and the failure is both reported as text and shown in the window status.
void MacroPage::Btn_ImportClick() {
    hideMenus();
    const QString file = chooseFile(FileDialogKind::ImportAll);
    if (file.isEmpty()) return;
    if (!reportLibraryResult(library_.importAll(file.toStdString()))) {
        shell_.showStatus(shell::ui::WindowStatus::ImportFailed, file);
        return;
    }
    clearMacro();
    RefreshPCMacroName();
    shell_.showStatus(shell::ui::WindowStatus::Imported, file);
}

// Failures show MacroFileNotWritten with the result's detail; nothing on the page changes.
void MacroPage::Btn_ExportOneClick() {
    hideMenus();
    const int entry = selectedEntry();
    if (entry < 0) return;
    const QString file = chooseFile(FileDialogKind::ExportOne);
    if (file.isEmpty()) return;
    const LibraryResult result = library_.exportOne(entry, file.toStdString());
    if (!result.ok()) {
        shell_.RefreshFormMessagDialog(
            text("MacroFileNotWritten").replace(QStringLiteral("%1"), fromUtf8(result.detail)));
    }
}

// Success and failure both go to the window status; only a failure also raises a message.
void MacroPage::Btn_ExportClick() {
    hideMenus();
    const QString file = chooseFile(FileDialogKind::ExportAll);
    if (file.isEmpty()) return;
    const LibraryResult result = library_.exportAll(file.toStdString());
    if (result.ok()) {
        shell_.showStatus(shell::ui::WindowStatus::Exported, file);
        return;
    }
    shell_.showStatus(shell::ui::WindowStatus::ExportFailed, file);
    shell_.RefreshFormMessagDialog(text("MacroFileNotWritten").replace(QStringLiteral("%1"), fromUtf8(result.detail)));
}

}  // namespace kqm::macros::ui
