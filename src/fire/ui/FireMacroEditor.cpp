/*
 * Drives the fire macro editor on the fire page. It shows a list of the ten fire records, the
 * chosen record's events, a Record button, the release-mode choice and a default-delay box, which
 * the insert panel replaces while an insert is open. Choosing a record decodes its bytes into
 * lines_. storeRecord encodes lines_ back into the shared FireRecords and announces each stored
 * record through recordChanged. shown_ keeps the bytes last shown so that a change made elsewhere
 * can be spotted. unlocked_, inserting_ and recording_ decide which controls show and which clicks
 * are taken.
 */
#include "fire/ui/FireMacroEditor.h"

#include "macros/ui/ReleaseChoice.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include "fire/FireEventCodec.h"
#include "macros/ui/InsertPanel.h"
#include "macros/ui/MacroListBox.h"
#include "macros/ui/PauseRuleChoice.h"
#include "macros/ui/PictureButton.h"
#include "macros/ui/TextMenu.h"
#include "skin/ui/SkinLabel.h"
#include "text/NumberRules.h"

namespace kqm::fire::ui {

using macros::PauseRule;
using macros::ReleaseMode;
using macros::ui::InsertChoice;
using macros::ui::InsertKind;

namespace {

/// Where the editor's controls sit on the fire page (page coordinates, which are the window's): in the
/// band between the parameter rows (down to y 382) and the page's Confirm and Cancel strip (from y 575).
/// Positions inside the delay box and the insert panel are relative to them.
struct EditorPlaces {
    QRect names;                    ///< LB_FireMacroName
    QRect events;                   ///< LB_FireMacro
    QPoint record;                  ///< Img_FireStart, Btn_FireStart
    std::array<QPoint, 2> release;  ///< the faces of IB_FireReleaseStop, IB_FireReleaseContiue
    QSize releaseLabel;             ///< the labels over them, at (x - 2, y - 2)
    QRect delayBox;                 ///< GB_FireDelay, and Gb_InsertFire in its place
    QPoint rules;                   ///< the first pause rule's face
    // The vertical step from one pause rule to the next.
    int rulesStep;
    int ruleLabelWidth;
    QRect delayField;  ///< Edt_FireDelay, on the default-delay row; its unit right of it
    // Width of the unit label, which sits 7 pixels right of the delay field.
    int unitWidth;
    macros::ui::InsertPanelPlaces insert;
};

// The delay box and the insert panel share this size, so either one can take the other's place.
constexpr int kBoxWidth = 272;
constexpr int kBoxHeight = 140;

const EditorPlaces kPlaces{
    {24, 400, 136, 140},                // record list: seven rows
    {172, 400, 244, 140},               // event list: seven rows
    {430, 400},                         // Record
    {{{434, 450}, {434, 480}}},         // release stop, release continue
    {240, 22},                          // their labels
    {684, 400, kBoxWidth, kBoxHeight},  // delay box
    {18, 20},                           // its first pause rule
    36,                                 // the next ones below it
    150,                                // rule labels' width, clear of the delay field
    {170, 55, 48, 22},                  // delay field on the default-delay row
    40,                                 // its unit
    macros::ui::InsertPanelPlaces{
        {684, 400},               // panel
        {kBoxWidth, kBoxHeight},  // size
        {0, 0},                   // background picture
        {kBoxWidth, kBoxHeight},  // stretched over the panel
        {16, 14},                 // insert kinds
        240,                      // their width
        {},                       // no recorded keys: no pause rule
        0,                        //
        {150, 54},                // pause field, caption left of it, unit right of it
        {150, 54},                // X, Y and repeat fields, captions left of them
        {},                       // no Record button
        {24, 96},                 // OK
        {144, 96},                // Cancel
    },
};

/// The eight insert choices: no recorded keys, the left button is all a fire macro records.
constexpr std::array<InsertChoice, 8> kFireInsertChoices{{
    {"Str410", InsertKind::Pause, false},
    {"Str411", InsertKind::Pause, true},
    {"Str446", InsertKind::RepeatStart, false},
    {"Str447", InsertKind::RepeatEnd, true},
    {"Str440", InsertKind::MoveX, false},
    {"Str441", InsertKind::MoveX, true},
    {"Str442", InsertKind::MoveY, false},
    {"Str443", InsertKind::MoveY, true},
}};

/// The repeat field holds the stored byte itself, 0 .. 255.
constexpr macros::ui::InsertPanelSetup kFireInsertPanel{
    "Gb_InsertFire",
    "Img_FireInsert",
    "CB_InsertFire",
    "Edt_InsertFireDelay",
    "lbl_FireDelay",
    "lbl_FireDelayUnit",
    "edt_FireXAxisValue",
    "lbl_FireXAxisValue",
    "edt_FireYAxisValue",
    "lbl_FireYAxisValue",
    "edt_FireRepeat",
    "lbl_FireRepeat",
    "FireOK",
    "FireCancel",
    "",
    "",
    kFireInsertChoices,
    text::number_rules::kByte,
};

// Entries line up by index with kEventCommands: edit, delete, insert.
constexpr std::array<macros::ui::TextMenuEntry, 3> kEventMenu{{
    {"Btn_FireEdit", "Str435"},
    {"Btn_FireDel", "Str408"},
    {"Btn_FireInsert", "Str409"},
}};
// eventMenuChosen calls the member at the chosen index, so this order must match kEventMenu.
constexpr std::array<void (FireMacroEditor::*)(), 3> kEventCommands{
    &FireMacroEditor::Btn_FireEditClick,
    &FireMacroEditor::Btn_FireDelClick,
    &FireMacroEditor::Btn_FireInsertClick,
};

/// The release-mode choice: [0] stop, [1] continue.
struct ReleaseNames {
    const char* face;
    const char* label;
    const char* radio;
    const char* textKey;
};
constexpr std::array<ReleaseNames, 2> kReleaseChoice{{
    {"Img_FireReleaseStop", "IB_FireReleaseStop", "rb_FireReleaseStop", "Str436"},
    {"Img_FireReleaseContiue", "IB_FireReleaseContiue", "rb_FireReleaseContinue", "Str437"},
}};

/// The caption of a face-and-label choice starts right of the face.
constexpr int kCaptionIndent = 28;

// Passing the size explicitly converts the whole std::string, even past an embedded zero byte.
QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Sets both the normal and the disabled text colour, so a disabled label turns grey.
void setTextColour(QWidget* widget, const QColor& colour, const QColor& grey) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, grey);
    widget->setPalette(palette);
}

}  // namespace

FireMacroEditor::FireMacroEditor(shell::ui::EditorShell& shell, QWidget* page, FireRecords& records)
    : QObject(page), shell_(shell), records_(records) {
    // The widgets must exist before applyLanguage places and styles them and before the shell's
    // signals can reach them.
    build(page);
    connect(&shell_, &shell::ui::EditorShell::languageApplied, this, &FireMacroEditor::applyLanguage);
    connect(&shell_, &shell::ui::EditorShell::dataBufShown, this, &FireMacroEditor::recordsReplaced);
    applyLanguage();
    // Brings visibility in line with unlocked_ and inserting_.
    showControls();
}

void FireMacroEditor::build(QWidget* page) {
    const auto& pictures = shell_.pictures();
    nameList_ = new macros::ui::MacroListBox(QStringLiteral("LB_FireMacroName"), macros::ui::MacroListBox::Rows::Names,
                                             pictures, page);
    QStringList names;
    // The record list always holds ten fixed names, and the row index plus one is the record
    // number.
    for (std::size_t r = 1; r <= kFireRecordCount; ++r) names << QStringLiteral("Fire Macro%1").arg(r);
    nameList_->setRows(names);
    connect(nameList_, &macros::ui::MacroListBox::rowPressed, this, &FireMacroEditor::LB_FireMacroNameClick);
    // A press below the record rows hides the menu and empties the event list, while records_
    // stays as it is.
    connect(nameList_, &macros::ui::MacroListBox::pressedBelowRows, this, [this] {
        hideMenus();
        clearEvents();
    });

    eventList_ = new macros::ui::MacroListBox(QStringLiteral("LB_FireMacro"), macros::ui::MacroListBox::Rows::Events,
                                              pictures, page);
    // Repeat events show their stored byte, which matches the insert panel's 0 .. 255 repeat
    // field.
    eventList_->setRepeatDisplay(macros::RepeatDisplay::StoredByte);
    connect(eventList_, &macros::ui::MacroListBox::rowPressed, this, [this] { hideMenus(); });
    connect(eventList_, &macros::ui::MacroListBox::pressedBelowRows, this, &FireMacroEditor::hideMenus);
    connect(eventList_, &macros::ui::MacroListBox::menuRequested, this, [this](const QPoint& at, bool byKeyboard) {
        // The menu opens only when a record and an event row are selected and no insert or
        // recording is under way.
        if (selectedRecord() > 0 && eventList_->selectedRow() >= 0 && !inserting_ && !recording_) {
            eventMenu_->popUp(at, byKeyboard);
        }
    });
    eventMenu_ = new macros::ui::TextMenu(QStringLiteral("Pnl_DevFireContent"), kEventMenu, shell_);
    connect(eventMenu_, &macros::ui::TextMenu::triggered, this, &FireMacroEditor::eventMenuChosen);

    recordButton_ =
        new macros::ui::PictureButton(QStringLiteral("FireStart"), QStringLiteral("MacroS"), pictures, page);
    connect(recordButton_, &macros::ui::PictureButton::clicked, this, &FireMacroEditor::Btn_FireStartClick);
    // A fire record hears the left button only (kFireRecordTarget); keys are not recorded.
    session_ = new macros::ui::RecordingSession(this);
    session_->addRecordButton(*recordButton_);
    connect(session_, &macros::ui::RecordingSession::stopRequested, this, [this] { stopRecording(); });
    connect(session_, &macros::ui::RecordingSession::recorded, this, &FireMacroEditor::recorded);

    buildReleaseChoice(page);
    buildDelayBox(page);

    insertPanel_ = new macros::ui::InsertPanel(shell_, page, kFireInsertPanel);
    connect(insertPanel_, &macros::ui::InsertPanel::okClicked, this, &FireMacroEditor::Btn_FireOKClick);
    connect(insertPanel_, &macros::ui::InsertPanel::cancelClicked, this, &FireMacroEditor::Btn_FireCancelClick);
}

void FireMacroEditor::buildReleaseChoice(QWidget* page) {
    release_ =
        new macros::ui::ReleaseChoice({{{kReleaseChoice[0].face, kReleaseChoice[0].label, kReleaseChoice[0].radio},
                                        {kReleaseChoice[1].face, kReleaseChoice[1].label, kReleaseChoice[1].radio}}},
                                      shell_.pictures(), page);
    for (std::size_t k = 0; k < kReleaseChoice.size(); ++k) release_->label(k)->setIndent(kCaptionIndent);
    // The choice starts at Continue until a decoded record sets its own mode.
    setReleaseMode(ReleaseMode::Continue);
}

void FireMacroEditor::buildDelayBox(QWidget* page) {
    delayBox_ = new QWidget(page);
    delayBox_->setObjectName(QStringLiteral("GB_FireDelay"));
    delayBase_ = new QLabel(delayBox_);
    delayBase_->setObjectName(QStringLiteral("Img_FireDelay"));
    delayBase_->setScaledContents(true);
    shell_.pictures().show(delayBase_, QStringLiteral("InsertDelayBase"));
    delayRules_ = new macros::ui::PauseRuleChoice(QStringLiteral("Fire"), delayBox_, shell_, true);
    connect(delayRules_, &macros::ui::PauseRuleChoice::ruleChosen, this, &FireMacroEditor::setDelayRule);
    delayField_ = new QLineEdit(delayBox_);
    delayField_->setObjectName(QStringLiteral("Edt_FireDelay"));
    // The delay field starts at 50 and its validator lets only digits be typed.
    delayField_->setText(QStringLiteral("50"));
    delayField_->setMaxLength(5);
    delayField_->setAlignment(Qt::AlignCenter);
    delayField_->setContextMenuPolicy(Qt::NoContextMenu);
    delayField_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), delayField_));
    connect(delayField_, &QLineEdit::textEdited, this, [this](const QString& typed) {
        // setText does not emit textEdited, so rewriting the text does not run this handler again.
        const QString corrected = fromUtf8(text::correctNumber(typed.toStdString(), text::number_rules::kPauseMs).text);
        if (corrected != typed) delayField_->setText(corrected);
    });
    delayUnit_ = new QLabel(delayBox_);
    delayUnit_->setObjectName(QStringLiteral("lbl_FireDelayUnit"));
    delayUnit_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Sets read-only and the field look for the initial rule; applyLanguage repeats this once the
    // style exists.
    setDelayRule(PauseRule::Recorded);
}

QString FireMacroEditor::text(const char* key) const { return shell_.langText(key); }

void FireMacroEditor::applyLanguage() {
    // The style is rebuilt from the layout on every language change, so each control below is
    // placed and restyled again.
    style_ = FireEditorStyle::fromLayout(shell_.layoutDocument(), shell_.layoutSection(), shell_.languageFont());
    const auto& controls = style_.controls;
    nameList_->setGeometry(kPlaces.names);
    eventList_->setGeometry(kPlaces.events);
    for (auto* list : {nameList_, eventList_}) list->setStyle(style_.lists);
    eventMenu_->apply(style_.lists);

    recordButton_->place(kPlaces.record, controls);
    // The caption follows the recording state: Str401 while recording and Str400 otherwise.
    recordButton_->setCaption(text(recording_ ? "Str401" : "Str400"));

    for (std::size_t k = 0; k < kReleaseChoice.size(); ++k) {
        const QPoint at = kPlaces.release[k];
        release_->face(k)->move(at);
        // Each label sits 2 pixels up and left of its face and is raised above it.
        release_->label(k)->setGeometry(QRect(at - QPoint(2, 2), kPlaces.releaseLabel));
        release_->label(k)->setFont(controls.font);
        release_->label(k)->setText(text(kReleaseChoice[k].textKey));
        setTextColour(release_->label(k), controls.text, controls.greyText);
        release_->label(k)->raise();
    }

    delayBox_->setGeometry(kPlaces.delayBox);
    delayBase_->setGeometry(QRect(QPoint(0, 0), kPlaces.delayBox.size()));
    delayRules_->place(kPlaces.rules, kPlaces.rulesStep, controls, kPlaces.ruleLabelWidth);
    delayField_->setGeometry(kPlaces.delayField);
    delayField_->setFont(controls.font);
    const QRect field = kPlaces.delayField;
    delayUnit_->setGeometry(field.right() + 7, field.top(), kPlaces.unitWidth, field.height());
    delayUnit_->setFont(controls.font);
    delayUnit_->setText(text("Str418"));
    setTextColour(delayUnit_, controls.text, controls.greyText);
    // Re-applying the current rule gives the delay field the new style's edit look.
    setDelayRule(delayRules_->rule());

    insertPanel_->applyLanguage(controls, kPlaces.insert);
    showControls();
}

void FireMacroEditor::setUnlocked(bool shown) {
    // leavePage runs while the controls still count as shown, closing dialogs and ending recording
    // or inserting before they hide.
    if (!shown) leavePage();
    unlocked_ = shown;
    showControls();
}

void FireMacroEditor::showControls() {
    for (QWidget* control : std::initializer_list<QWidget*>{nameList_, eventList_}) control->setVisible(unlocked_);
    recordButton_->setVisible(unlocked_);
    for (std::size_t k = 0; k < kReleaseChoice.size(); ++k) {
        release_->face(k)->setVisible(unlocked_);
        release_->label(k)->setVisible(unlocked_);
    }
    // The delay box and the insert panel share their place: one of them shows.
    delayBox_->setVisible(unlocked_ && !inserting_);
    insertPanel_->setVisible(unlocked_ && inserting_);
    // Hidden controls must not leave the pop-up menu open.
    if (!unlocked_) hideMenus();
}

void FireMacroEditor::leavePage() {
    // Empty entries are skipped, and the whole list is cleared afterwards.
    for (const auto& dialog : dialogs_) {
        if (dialog) dialog->close();
    }
    dialogs_.clear();
    if (recording_) stopRecording();
    hideMenus();
    // An open insert is cancelled just as its Cancel button would cancel it.
    if (inserting_) Btn_FireCancelClick();
}

void FireMacroEditor::recordsReplaced() {
    // Recording is stopped here with false before leavePage, which would otherwise stop it with
    // the default argument.
    if (recording_) stopRecording(false);
    leavePage();
    const int row = eventList_->selectedRow();
    showStoredRecord();
    // After the records are replaced, the same event row is selected again if it still exists.
    if (row >= 0 && row < eventList_->count()) eventList_->selectRow(row);
}

void FireMacroEditor::hideMenus() { eventMenu_->hide(); }

bool FireMacroEditor::menuShown() const { return eventMenu_->isVisible(); }

// ---------------------------------------------------------------------------------------------------
// Showing and storing a record

int FireMacroEditor::selectedRecord() const { return nameList_->selectedRow() + 1; }

void FireMacroEditor::refreshRows(int selected) {
    QStringList rows;
    // lines_[0] is not listed, so event row k shows lines_[k + 1].
    for (std::size_t i = 1; i < lines_.size(); ++i) rows << fromUtf8(lines_[i]);
    eventList_->setRows(rows);
    eventList_->selectRow(selected);
}

void FireMacroEditor::clearEvents() {
    lines_.clear();
    damaged_ = false;
    refreshRows(-1);
}

void FireMacroEditor::LB_FireMacroNameClick(int row) {
    hideMenus();
    // Switching records is refused while recording or inserting.
    if (recording_ || inserting_) return;
    nameList_->selectRow(row);
    showStoredRecord();
}

void FireMacroEditor::showStoredRecord() {
    // The list is cleared first, so with no selected record or an empty record it stays empty.
    clearEvents();
    const int record = selectedRecord();
    if (record <= 0) return;
    const FireMacroRecord& bytes = records_[static_cast<std::size_t>(record - 1)];
    // shown_ remembers the bytes on display for refreshIfChanged, even when the record has no
    // events.
    shown_ = bytes;
    if (!macros::recordHasEvents(bytes)) return;
    const macros::DecodedMacro decoded = decodeFireRecord(bytes);
    // A record without a readable release mode leaves the choice as it was.
    if (decoded.releaseMode) setReleaseMode(*decoded.releaseMode);
    lines_ = decoded.lines;
    // Any decode short of Complete marks the list damaged, which makes refuseDamaged show
    // FireMacroDamaged and return true.
    damaged_ = decoded.status != macros::DecodeStatus::Complete;
    // Selects the last event row: five lines give four rows, and row 3 is chosen.
    refreshRows(static_cast<int>(lines_.size()) - 2);
}

bool FireMacroEditor::storeRecord() {
    const int record = selectedRecord();
    if (record <= 0) return false;
    FireMacroRecord& stored = records_[static_cast<std::size_t>(record - 1)];
    // Encodes into a copy, so a failed encode leaves the stored record untouched.
    FireMacroRecord bytes = stored;
    const macros::EncodeResult encoded = encodeFireEventList(lines_, releaseMode(), bytes);
    if (!encoded.ok()) {
        // TooLong shows FireMacroFull; every other failure shows FireMacroDamaged.
        shell_.RefreshFormMessagDialog(
            text(encoded.status == macros::EncodeStatus::TooLong ? "FireMacroFull" : "FireMacroDamaged"));
        // What the list shows must be what the record holds.
        const int row = eventList_->selectedRow();
        showStoredRecord();
        eventList_->selectRow(row);
        return false;
    }
    stored = bytes;
    shown_ = bytes;
    damaged_ = false;
    // recordChanged tells listeners which record, 1 .. 10, now holds new bytes.
    emit recordChanged(record);
    return true;
}

bool FireMacroEditor::refreshIfChanged() {
    const int record = selectedRecord();
    // Compares the stored bytes with shown_ to find changes made by others, since storeRecord
    // keeps shown_ equal to what it wrote.
    if (record <= 0 || records_[static_cast<std::size_t>(record - 1)] == shown_) return false;
    const int row = eventList_->selectedRow();
    showStoredRecord();
    // The old row is selected again when it still exists in the redrawn list.
    if (row < eventList_->count()) eventList_->selectRow(row);
    return true;
}

bool FireMacroEditor::refuseDamaged() {
    if (!damaged_) return false;
    shell_.RefreshFormMessagDialog(text("FireMacroDamaged"));
    return true;
}

void FireMacroEditor::setReleaseMode(ReleaseMode mode) { release_->setMode(mode); }

ReleaseMode FireMacroEditor::releaseMode() const { return release_->mode(); }

void FireMacroEditor::setDelayRule(PauseRule rule) {
    delayRules_->setRule(rule);
    // The default delay can be typed only under the Default rule and only while not recording.
    const bool editable = rule == PauseRule::Default && !recording_;
    delayField_->setReadOnly(!editable);
    delayField_->setStyleSheet(style_.controls.editSheet(editable));
}

unsigned FireMacroEditor::defaultDelayMs() const {
    // When the correction leaves the field without a value, the delay counts as 0 ms.
    const auto value = text::correctNumber(delayField_->text().toStdString(), text::number_rules::kPauseMs).value;
    return static_cast<unsigned>(value.value_or(0));
}

// The menu index picks the member from kEventCommands, and at() throws for an index past the three
// entries.
void FireMacroEditor::eventMenuChosen(int index) { (this->*kEventCommands.at(static_cast<std::size_t>(index)))(); }

}  // namespace kqm::fire::ui
