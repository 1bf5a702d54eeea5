/*
 * Runs the fire page: the gun buttons with their pictures, the mode headings, one row of parameter
 * fields per record, Confirm and Exit, and the fire macro editor. Choosing a gun (Btn_FireClick)
 * resets every row and loads each visible one from its record, caching where each parameter sits
 * in the bytes (positions_). fieldEdited later patches the record at those places. A change to a
 * record's bytes made here ends with editor_->recordsReplaced(); a change made in the editor comes
 * back through recordChanged to editorChangedRecord, which syncs the table's release byte and
 * reloads the row. Confirm assigns the gun's key code and copies every record into fireAreaCopy.
 */
#include "fire/ui/FirePage.h"

#include <QColorDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>

#include "config/ui/ParameterTransfer.h"
#include "fire/FireGuns.h"
#include "fire/ui/FireMacroEditor.h"
#include "keys/KeyCode.h"
#include "macros/ui/MacroStyle.h"
#include "macros/ui/PictureButton.h"
#include "shell/ui/EditorShell.h"
#include "skin/LayoutReader.h"
#include "skin/ui/SkinLabel.h"

namespace kqm::fire::ui {
namespace {

using config::SectionId;

/// The row headings each gun shows (GunMode1 .. GunMode5); guns with one record show none.
struct GunHeadings {
    // Gun number this entry applies to; Btn_FireClick skips entries for other guns.
    int gun;
    // Picture numbers n are shown as modePictures_[n - 1], so gun 6 shows GunMode1 and GunMode2,
    // and gun 7 shows GunMode3 to GunMode5.
    std::array<int, 3> pictures;  ///< 0 = none
};
constexpr std::array<GunHeadings, 2> kGunHeadings{{{6, {1, 2, 0}}, {7, {3, 4, 5}}}};

/// The gun button's caption starts right of the picture's icon.
constexpr int kGunCaptionIndent = 46;

// Fills the single %1 slot, e.g. ("Img_Fire%1", 3) gives "Img_Fire3".
QString numbered(const char* pattern, int number) { return QString::fromLatin1(pattern).arg(number); }

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A missing field or text that is not a number counts as 0.
int numberOf(const QLineEdit* edit) { return edit != nullptr ? edit->text().toInt() : 0; }
// An unset colour part becomes 0, and the rest are clamped to a byte, so 300 gives 255 and -5
// gives 0.
int byteOf(const std::optional<int>& value) { return std::clamp(value.value_or(0), 0, 255); }

}  // namespace

// Builds every control before applyLanguage places them, then opens gun 1. The editor works on the
// shell state's fireRecords in place.
FirePage::FirePage(shell::ui::EditorShell& shell, QWidget* page, shell::EngineerUnlock& unlock,
                   config::ui::ParameterTransfer& parameters)
    : QObject(page), shell_(shell), page_(page), unlock_(unlock), parameters_(parameters) {
    setObjectName(QStringLiteral("FirePage"));
    const auto& pictures = shell_.pictures();
    base_ = page->findChild<QLabel*>(QStringLiteral("Img_Base_5"));
    // The filter catches the base picture's double click, which asks to unlock the editor.
    if (base_ != nullptr) base_->installEventFilter(this);
    // Escape leaves the page wherever the focus is in the window: a key the focused control does not
    // take passes on to the window.
    shell_.installEventFilter(this);

    // Each gun gets a picture, a caption label laid over it that takes the clicks and hovers, and
    // a hidden radio button that only holds which gun is chosen.
    for (int g = 1; g <= kGunCount; ++g) {
        const auto k = static_cast<std::size_t>(g - 1);
        gunPictures_[k] = new QLabel(page);
        gunPictures_[k]->setObjectName(numbered("Img_Fire%1", g));
        gunButtons_[k] = new skin::SkinLabel(page);
        gunButtons_[k]->setObjectName(numbered("Btn_Fire%1", g));
        gunButtons_[k]->setIndent(kGunCaptionIndent);
        gunButtons_[k]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        gunButtons_[k]->setCursor(Qt::PointingHandCursor);
        connect(gunButtons_[k], &skin::SkinLabel::clicked, this, [this, g] { Btn_FireClick(g); });
        connect(gunButtons_[k], &skin::SkinLabel::entered, this, [this, g] { showGunPictures(g); });
        // Leaving a gun's caption passes 0, so only the chosen gun stays lit.
        connect(gunButtons_[k], &skin::SkinLabel::left, this, [this] { showGunPictures(0); });
        gunRadios_[k] = new QRadioButton(page);
        gunRadios_[k]->setObjectName(numbered("rb_Fire%1", g));
        gunRadios_[k]->hide();
    }
    for (std::size_t k = 0; k < modePictures_.size(); ++k) {
        modePictures_[k] = new QLabel(page);
        modePictures_[k]->setObjectName(numbered("Img_GunMode%1", static_cast<int>(k + 1)));
        pictures.show(modePictures_[k], numbered("GunMode%1", static_cast<int>(k + 1)));
        modePictures_[k]->hide();
    }
    for (int n = 1; n <= kRowCount; ++n) {
        auto* row = new FireRow(n, pictures, page);
        rows_[static_cast<std::size_t>(n - 1)] = row;
        connect(row, &FireRow::fieldEdited, this,
                [this, row](RowField field, const QString& text) { fieldEdited(*row, field, text); });
        connect(row, &FireRow::releaseClicked, this, [this, row] { releaseClicked(*row); });
        connect(row, &FireRow::colourClicked, this, [this, row] { colourClicked(*row); });
    }
    confirm_ = new macros::ui::PictureButton(QStringLiteral("FireConfirm"), QStringLiteral("BtnS"), pictures, page);
    confirm_->label()->setObjectName(QStringLiteral("Btn_FireConfirm"));
    connect(confirm_, &macros::ui::PictureButton::clicked, this, &FirePage::Btn_FireConfirmClick);
    exit_ = new macros::ui::PictureButton(QStringLiteral("FireExit"), QStringLiteral("BtnS"), pictures, page);
    exit_->label()->setObjectName(QStringLiteral("Btn_FireExit"));
    connect(exit_, &macros::ui::PictureButton::clicked, this, &FirePage::Btn_FireExitClick);

    editor_ = new FireMacroEditor(shell_, page, shell_.state().fireRecords);
    connect(editor_, &FireMacroEditor::recordChanged, this, &FirePage::editorChangedRecord);
    // The editor's controls start shown or hidden according to the current unlock state.
    editor_->setUnlocked(unlock_.unlocked());

    // A cancelled dialog gives an invalid colour, which becomes nullopt so colourClicked changes
    // nothing.
    chooseColour_ = [page](const QColor& current) -> std::optional<QColor> {
        const QColor chosen = QColorDialog::getColor(current, page);
        if (!chosen.isValid()) return std::nullopt;
        return chosen;
    };
    connect(&shell_, &shell::ui::EditorShell::languageApplied, this, &FirePage::applyLanguage);
    // New data in the buffer reloads the rows of the gun already chosen.
    connect(&shell_, &shell::ui::EditorShell::dataBufShown, this, [this] { Btn_FireClick(gun_); });
    applyLanguage();
    Btn_FireClick(1);
}

FirePage::~FirePage() = default;

void FirePage::applyLanguage() {
    style_ = FireStyle::fromLayout(shell_.layoutDocument(), shell_.layoutSection(), shell_.languageFont());
    skin::LayoutReader layout(shell_.layoutDocument(), shell_.layoutSection());
    QPalette palette = page_->palette();
    palette.setColor(QPalette::WindowText, style_.text);
    // The pictures must hold their pixmaps first, because the caption buttons below take their
    // size from them.
    showGunPictures(0);  // each gun's caption covers its picture, which takes its size from the picture
    for (int g = 1; g <= kGunCount; ++g) {
        const auto k = static_cast<std::size_t>(g - 1);
        const auto at = layout.position(numbered("Fire%1", g).toStdString());
        gunPictures_[k]->move(at.x, at.y);
        gunButtons_[k]->setGeometry(at.x, at.y, gunPictures_[k]->width(), gunPictures_[k]->height());
        gunButtons_[k]->setFont(style_.font);
        gunButtons_[k]->setPalette(palette);
        gunButtons_[k]->setText(shell_.langText(std::string(gun(g).nameKey).c_str()));
        // Raised so the caption sits above its picture and receives the mouse.
        gunButtons_[k]->raise();
    }
    for (std::size_t k = 0; k < modePictures_.size(); ++k) {
        const auto at = layout.position(numbered("GunMode%1", static_cast<int>(k + 1)).toStdString());
        modePictures_[k]->move(at.x, at.y);
    }
    // The pause is counted in steps of 8 ms.
    const QString timeUnit = QStringLiteral("×8 ") + shell_.langText("Str418");
    for (FireRow* row : rows_) row->place(layout, style_, timeUnit);

    macros::ui::MacroStyle buttonStyle;
    buttonStyle.font = style_.font;
    buttonStyle.text = style_.text;
    const auto confirmAt = layout.position("FireConfirm");
    confirm_->place({confirmAt.x, confirmAt.y}, buttonStyle);
    confirm_->setCaption(shell_.langText("Str620"));
    const auto cancelAt = layout.position("FireCancel");
    exit_->place({cancelAt.x, cancelAt.y}, buttonStyle);
    exit_->setCaption(shell_.langText("Str621"));
}

void FirePage::showGunPictures(int hovered) {
    for (int g = 1; g <= kGunCount; ++g) {
        // A gun uses its "_02" picture when chosen or hovered, and "_01" otherwise.
        const bool lit = g == gun_ || g == hovered;
        shell_.pictures().show(
            gunPictures_[static_cast<std::size_t>(g - 1)],
            QStringLiteral("Gun%1_%2").arg(g).arg(lit ? QStringLiteral("02") : QStringLiteral("01")));
    }
}

// Rows are numbered from 1, e.g. firstRecord 7 and row 2 give record 8.
int FirePage::recordOfRow(int row) const { return gun(gun_).firstRecord + row - 1; }

// The profile and button are kept for Btn_FireConfirmClick to assign the gun to.
void FirePage::Key_FireMacroClick(int profile, int button) {
    profile_ = profile;
    button_ = button;
    confirm_->rest();
    exit_->rest();
    Btn_FireClick(1);
}

void FirePage::Btn_FireClick(int number) {
    // gun_ takes the number that gun() reports back rather than the argument.
    gun_ = gun(number).number;
    gunRadios_[static_cast<std::size_t>(gun_ - 1)]->setChecked(true);
    const int rowCount = gun(gun_).rowCount;
    for (int n = 1; n <= kRowCount; ++n) {
        FireRow& r = row(n);
        for (std::size_t f = 0; f < kRowFieldCount; ++f)
            r.field(static_cast<RowField>(f))->setText(QStringLiteral("0"));
        r.setVisible(n <= rowCount);
    }
    for (QLabel* heading : modePictures_) heading->hide();
    for (const auto& headings : kGunHeadings) {
        if (headings.gun != gun_) continue;
        for (int picture : headings.pictures) {
            if (picture > 0) modePictures_[static_cast<std::size_t>(picture - 1)]->show();
        }
    }
    showGunPictures(0);
    // Only the visible rows are loaded; their records are firstRecord onward.
    for (int n = 1; n <= rowCount; ++n) loadRow(row(n), recordOfRow(n));
}

// Decodes the record and keeps its parameter positions for fieldEdited. It syncs the table's
// release byte on every load, then fills the fields. A field whose value did not parse keeps
// whatever text it had.
void FirePage::loadRow(FireRow& row, int record) {
    auto& state = shell_.state();
    const FireMacroRecord& bytes = state.fireRecords[static_cast<std::size_t>(record - 1)];
    const FireParams params = parseFireRecord(bytes);
    positions_[static_cast<std::size_t>(record - 1)] = params.positions;
    // The release mode is shown only when the record yields one.
    if (params.releaseStop) row.setReleaseStop(*params.releaseStop);
    syncTableReleaseByte(state.dataBuf.section(SectionId::FireMacroTable), record, bytes);
    const auto show = [&row](RowField field, const std::optional<int>& value) {
        if (value) row.field(field)->setText(QString::number(*value));
    };
    show(RowField::Count, params.count);
    show(RowField::X, params.x);
    show(RowField::Y, params.y);
    show(RowField::Time, params.timeMs);
    // The correction comes from the YOffsets section, not from the record's bytes.
    row.field(RowField::Correction)
        ->setText(QString::number(yCorrection(state.dataBuf.section(SectionId::YOffsets), record)));
    const auto& colours = parameters_.values().fireColours;
    // Colours are stored as three parts per record, so record 2 uses fireColours[3] to [5].
    const auto first = 3 * static_cast<std::size_t>(record - 1);
    row.setColour(QColor(byteOf(colours[first]), byteOf(colours[first + 1]), byteOf(colours[first + 2])));
}

// Each edit function returns the text to show and whether anything was written. The correction
// edit writes to the YOffsets section and uses the Y value currently typed in the row.
void FirePage::fieldEdited(FireRow& row, RowField field, const QString& text) {
    auto& state = shell_.state();
    const int record = recordOfRow(row.number());
    const auto index = static_cast<std::size_t>(record - 1);
    FireMacroRecord& bytes = state.fireRecords[index];
    const ParamPositions& at = positions_[index];
    const std::string typed = text.toStdString();
    const auto yOffsets = state.dataBuf.section(SectionId::YOffsets);
    RowEdit edit;
    switch (field) {
        case RowField::Count: edit = editCount(bytes, at, typed); break;
        case RowField::X: edit = editX(bytes, at, typed); break;
        case RowField::Y: edit = editY(bytes, at, typed, yOffsets, record); break;
        case RowField::Time: edit = editTime(bytes, at, typed); break;
        case RowField::Correction:
            edit = editCorrection(yOffsets, record, numberOf(row.field(RowField::Y)), typed);
            break;
    }
    QLineEdit* edited = row.field(field);
    // The field is rewritten only when the accepted text differs from what was typed.
    if (edited->text() != fromUtf8(edit.text)) edited->setText(fromUtf8(edit.text));
    if (!edit.written) return;
    // Y and the correction both change the correction shown and kept in the parameter values.
    if (field == RowField::Y || field == RowField::Correction) showCorrection(row, record);
    // The correction lives outside the record, so only edits to record bytes need a new checksum
    // and a fresh editor view.
    if (field != RowField::Correction) {
        writeFireChecksum(bytes);
        editor_->recordsReplaced();  // the editor shows the record's new bytes
    }
}

// The changed record may not belong to the chosen gun; then only its table byte is synced and no
// row reloads.
void FirePage::editorChangedRecord(int record) {
    auto& state = shell_.state();
    syncTableReleaseByte(state.dataBuf.section(SectionId::FireMacroTable), record,
                         state.fireRecords[static_cast<std::size_t>(record - 1)]);
    for (int n = 1; n <= gun(gun_).rowCount; ++n) {
        if (recordOfRow(n) == record) loadRow(row(n), record);
    }
}

void FirePage::showCorrection(FireRow& row, int record) {
    const int correction = yCorrection(shell_.state().dataBuf.section(SectionId::YOffsets), record);
    row.field(RowField::Correction)->setText(QString::number(correction));
    // Apply writes the corrections from the parameter values: they must say the same.
    parameters_.change([record, correction](config::ParameterEdits& values) {
        values.yOffsets[static_cast<std::size_t>(record - 1)] = correction;
    });
}

// Flips the row's release mode and writes it to both the record and the FireMacroTable, then lets
// the editor show the new bytes.
void FirePage::releaseClicked(FireRow& row) {
    auto& state = shell_.state();
    const int record = recordOfRow(row.number());
    const bool stop = !row.releaseStop();
    row.setReleaseStop(stop);
    setReleaseStop(state.fireRecords[static_cast<std::size_t>(record - 1)],
                   state.dataBuf.section(SectionId::FireMacroTable), record, stop);
    editor_->recordsReplaced();
}

void FirePage::colourClicked(FireRow& row) {
    if (!chooseColour_) return;
    const auto chosen = chooseColour_(row.colour());
    if (!chosen || !chosen->isValid()) return;
    const int record = recordOfRow(row.number());
    row.setColour(*chosen);
    const std::array<int, 3> parts{chosen->red(), chosen->green(), chosen->blue()};
    // The colour goes both into the parameter values and into the FireColours section of the
    // buffer.
    parameters_.change([record, &parts](config::ParameterEdits& values) {
        for (std::size_t k = 0; k < parts.size(); ++k)
            values.fireColours[3 * static_cast<std::size_t>(record - 1) + k] = parts[k];
    });
    setFireColour(shell_.state().dataBuf.section(SectionId::FireColours), record,
                  {static_cast<std::uint8_t>(parts[0]), static_cast<std::uint8_t>(parts[1]),
                   static_cast<std::uint8_t>(parts[2])});
}

void FirePage::closePage(macros::ui::PictureButton& pressed) {
    // The editor leaves first, so a running recording is stopped and stored before closed is
    // emitted.
    editor_->leavePage();
    shell_.HideAllMenu();
    pressed.rest();
    emit closed();
}

void FirePage::Btn_FireConfirmClick() {
    auto& state = shell_.state();
    const auto& general = shell_.generalConfig();
    // The gun's code is read before the page closes; the page closes whatever happens next.
    const auto parsed = keys::KeyCode::fromText(gunCode(gun_, general.gun6Num, general.gun7Num));
    closePage(*confirm_);
    // Only a game-mode button takes a gun; the menu offers it nowhere else.
    if (profile_ != 2 || !parsed.ok()) return;
    // Like every other function, a gun never takes the key mode's last Left Key.
    if (!state.keepsLeftKey(profile_, button_, parsed.code)) {
        shell_.RefreshFormMessagDialog(shell_.langText("Str108"));
        return;
    }
    // A refused assignment leaves fireAreaCopy untouched and emits nothing.
    if (!state.assignCode(profile_, button_, parsed.code)) return;
    // Record k is copied to offset k × kFireRecordSize, so record index 2 starts at 2 ×
    // kFireRecordSize.
    for (std::size_t k = 0; k < state.fireRecords.size(); ++k) {
        std::copy(state.fireRecords[k].begin(), state.fireRecords[k].end(),
                  state.fireAreaCopy.begin() + static_cast<std::ptrdiff_t>(k * kFireRecordSize));
    }
    emit confirmed(profile_, button_);
}

// Records replaced from outside reload the chosen gun's rows and make the editor drop whatever it
// has open.
void FirePage::recordsReplaced() {
    Btn_FireClick(gun_);
    editor_->recordsReplaced();
}

void FirePage::Btn_FireExitClick() { closePage(*exit_); }

bool FirePage::leavesByEscape() const {
    // An open menu of the editor closes first (the window does that), and a recording hears the key.
    return page_->isVisible() && !editor_->recording() && !editor_->menuShown();
}

// The unlock's answer to this double click decides whether the editor's controls are shown.
void FirePage::Img_Base_5DblClick() {
    editor_->setUnlocked(unlock_.doubleClicked(shell::kFirePageAccessCode, prompt_));
}

bool FirePage::eventFilter(QObject* watched, QEvent* event) {
    // The base picture's double click is consumed here and goes no further.
    if (watched == base_ && event->type() == QEvent::MouseButtonDblClick) {
        Img_Base_5DblClick();
        return true;
    }
    // Escape reaches this filter on the window only when the focused control did not take it, and
    // leaves the page only if leavesByEscape allows.
    if (watched == &shell_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && leavesByEscape()) {
        Btn_FireExitClick();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace kqm::fire::ui
