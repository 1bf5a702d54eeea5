/*
 * Builds and drives the desktop page's mouse widgets on top of a DesktopMouseSettings object that
 * it builds over its backend. The constructor creates three step rows, each with numbered labels
 * and a hidden reason label, plus two clickable switches and a note, and wires their clicks to
 * handlers. It then calls applyLanguage, which places everything from the skin layout, and
 * refresh, which reads the backend. redraw shows the settings' state and availability, and runs
 * after every change. Each click goes to the settings, then to report, which redraws, notes any
 * change that applies later and shows a dialog for the first failed write.
 */
#include "desktop/ui/DesktopRows.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>

#include "desktop/Steps.h"
#include "shell/ui/EditorShell.h"
#include "skin/LayoutReader.h"
#include "skin/ui/LayoutColors.h"
#include "skin/ui/SkinLabel.h"
#include "skin/ui/StepBar.h"

namespace kqm::desktop::ui {
namespace {

/// The three rows: their picture names, layout keys and the setting each shows.
struct RowInfo {
    const char* stem;  ///< "Spd": Img_Spd1 .., lbl_Spd1 ..; layout Spd_X, Spd_Y, Spd_D
    Setting setting;
};
// The row index r ties this table to rows_, numbers_, rowReasons_, kHandlers and redraw's chosen
// steps, so every one of them must list the rows in the same order.
constexpr std::array<RowInfo, DesktopRows::kRows> kRowInfo{{
    {"Spd", Setting::Speed},
    {"DbSpd", Setting::DoubleClick},
    {"ScrSpd", Setting::WheelLines},
}};

/// The language key of each reason (the editor's own texts).
struct ReasonKey {
    Reason reason;
    const char* key;
};
// A reason missing from this table, Reason::None included, gets empty text.
constexpr std::array<ReasonKey, 17> kReasonKeys{{
    {Reason::NoDesktop, "DeskNoDesktop"},
    {Reason::NotBuiltIn, "DeskNotBuiltIn"},
    {Reason::SchemaMissing, "DeskSchemaMissing"},
    {Reason::KeyMissing, "DeskKeyMissing"},
    {Reason::NoWheelLines, "DeskNoWheelLines"},
    {Reason::NoOneScreenScrolling, "DeskNoOneScreen"},
    {Reason::NoPointerSpeed, "DeskNoPointerSpeed"},
    {Reason::NoDoubleClickTime, "DeskNoDoubleClick"},
    {Reason::PerDevicePointer, "DeskPerDevicePointer"},
    {Reason::NoDisplay, "DeskNoDisplay"},
    {Reason::Locked, "DeskLocked"},
    {Reason::OutOfRange, "DeskOutOfRange"},
    {Reason::ReadFailed, "DeskReadFailed"},
    {Reason::WriteFailed, "DeskWriteFailed"},
    {Reason::NextLogin, "DeskNextLogin"},
    {Reason::NotNotified, "DeskNotNotified"},
    {Reason::NotStored, "DeskNotStored"},
}};

constexpr QSize kNumberSize(22, 14);
constexpr QSize kSwitchArea(210, 24);
constexpr QSize kNoteSize(236, 40);
/// Room kept free between a row's reason and the switch beside it, and between two rows.
constexpr int kReasonMargin = 8;
/// How far the trough drawn under a row's steps reaches beyond them.
constexpr int kTroughMargin = 6;

void paint(QWidget* widget, const QColor& text) {
    // Only the text colour changes; the rest of the widget's palette is kept.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, text);
    widget->setPalette(palette);
}

}  // namespace

DesktopRows::DesktopRows(shell::ui::EditorShell& shell, QWidget* page, std::unique_ptr<DesktopBackend> backend)
    : QObject(page),
      shell_(shell),
      backend_(std::move(backend)),
      settings_(std::make_unique<DesktopMouseSettings>(*backend_)) {
    setObjectName(QStringLiteral("DesktopRows"));
    const auto& pictures = shell_.pictures();
    using Handler = void (DesktopRows::*)(int);
    // Given in kRowInfo's order, so each row's stepClicked reaches the handler for its own
    // setting.
    constexpr std::array<Handler, kRows> kHandlers{&DesktopRows::MseSpd_OnClick, &DesktopRows::MseDbSpd_OnClick,
                                                   &DesktopRows::MseScrSpd_OnClick};
    for (std::size_t r = 0; r < kRowInfo.size(); ++r) {
        const QString stem = QLatin1String(kRowInfo[r].stem);
        // The row is named "Img_" plus the stem, has kStepCount steps, and uses the Bar1_E and
        // Bar1_D pictures.
        rows_[r] = new skin::StepBar(QStringLiteral("Img_") + stem, kStepCount, QStringLiteral("Bar1_E"),
                                     QStringLiteral("Bar1_D"), pictures, page);
        connect(rows_[r], &skin::StepBar::stepClicked, this, kHandlers[r]);
        for (int k = 1; k <= kStepCount; ++k) {
            auto* number = new QLabel(QString::number(k), page);
            number->setObjectName(QStringLiteral("lbl_%1%2").arg(stem).arg(k));
            number->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            // The label for step k is stored at index k - 1.
            numbers_[r][static_cast<std::size_t>(k - 1)] = number;
        }
        rowReasons_[r] = new QLabel(page);
        rowReasons_[r]->setObjectName(QStringLiteral("lbl_%1Reason").arg(stem));
        rowReasons_[r]->setWordWrap(true);
        rowReasons_[r]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Stays hidden until redraw finds the row's setting unavailable.
        rowReasons_[r]->hide();
    }
    const auto makeSwitch = [&](const QString& stem, QLabel*& mark, skin::SkinLabel*& area,
                                void (DesktopRows::*click)()) {
        mark = new QLabel(page);
        mark->setObjectName(QStringLiteral("Img_") + stem);
        auto* box = new QCheckBox(page);
        box->setObjectName(QStringLiteral("cb_") + stem);
        // The checkbox is never shown; the mark picture and the click area stand in its place.
        box->hide();
        area = new skin::SkinLabel(page);
        area->setObjectName(QStringLiteral("lbl_") + stem);
        area->setCursor(Qt::PointingHandCursor);
        // Clicks on the area, not on the mark, reach the switch's handler.
        connect(area, &skin::SkinLabel::clicked, this, click);
    };
    makeSwitch(QStringLiteral("IsControl"), accelerationMark_, accelerationArea_, &DesktopRows::lbl_IsControlClick);
    makeSwitch(QStringLiteral("IsScreen"), oneScreenMark_, oneScreenArea_, &DesktopRows::lbl_IsScreenClick);
    note_ = new QLabel(page);
    note_->setObjectName(QStringLiteral("lbl_DesktopNote"));
    note_->setWordWrap(true);
    note_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    connect(&shell_, &shell::ui::EditorShell::languageApplied, this, &DesktopRows::applyLanguage);
    // applyLanguage places the widgets and redraws the settings' current state; refresh then reads
    // the backend and redraws again.
    applyLanguage();
    refresh();
}

DesktopRows::~DesktopRows() = default;

// A linear search through kReasonKeys; an unlisted reason returns an empty string, which clears
// the label or tooltip that receives it.
QString DesktopRows::reasonText(Reason reason) const {
    for (const auto& entry : kReasonKeys) {
        if (entry.reason == reason) return shell_.langText(entry.key);
    }
    return {};
}

void DesktopRows::applyLanguage() {
    skin::LayoutReader layout(shell_.layoutDocument(), shell_.layoutSection());
    QFont font = shell_.languageFont();
    const int size = layout.fontSize('D');
    // One point smaller than the layout's 'D' size but never under 7: a size of 9 gives 8, and a
    // size of 6 gives 7.
    font.setPointSize(std::max(size - 1, 7));
    const QColor text = skin::toQColor(layout.color("Color_D_notSelected"));
    for (std::size_t r = 0; r < kRowInfo.size(); ++r) {
        const auto steps = layout.stepRow(std::string(kRowInfo[r].stem));
        rows_[r]->place({steps.origin.x, steps.origin.y}, steps.gap);
        for (int k = 1; k <= kStepCount; ++k) {
            QLabel* number = numbers_[r][static_cast<std::size_t>(k - 1)];
            const QRect picture = rows_[r]->step(k)->geometry();
            // Each number sits under the left edge of its step picture, 22 px below the row's
            // origin.
            number->setGeometry(picture.left(), steps.origin.y + 22, kNumberSize.width(), kNumberSize.height());
            number->setFont(font);
            paint(number, text);
        }
        rowReasons_[r]->setFont(font);
        paint(rowReasons_[r], text);
    }
    // A row the desktop does not offer shows why in place of its steps, their trough and numbers: over the
    // row's whole band up to the switches, on the card's own colour, so that the longest reason is read
    // whole and nothing of the row shows through.
    const int switchesLeft = layout.position("IsControl").x - kReasonMargin - kReasonMargin;
    // The distance between the first two rows is used as the pitch for every row.
    const int pitch = layout.stepRow(kRowInfo[1].stem).origin.y - layout.stepRow(kRowInfo[0].stem).origin.y;
    const QImage card = shell_.pictures().image(QStringLiteral("L%1_Back2").arg(shell_.language()));
    const auto cardAt = layout.position("P2");
    for (std::size_t r = 0; r < kRowInfo.size(); ++r) {
        const auto top = layout.stepRow(kRowInfo[r].stem).origin;
        // For a row at (40, 100), with switchesLeft 300 and pitch 30, the band is x 34, y 94,
        // width 266, height 28.
        const QRect band(top.x - kTroughMargin, top.y - kTroughMargin, switchesLeft - top.x + kTroughMargin, pitch - 2);
        QLabel* reason = rowReasons_[r];
        reason->setGeometry(band);
        reason->setContentsMargins(kTroughMargin, kTroughMargin, 0, 0);  // its first line where the steps were
        // The band's top-left corner is converted into card coordinates; when it falls outside the
        // card image, the label gets no background fill.
        const QPoint inCard = band.topLeft() - QPoint(cardAt.x, cardAt.y);
        reason->setAutoFillBackground(card.valid(inCard));
        if (card.valid(inCard)) {
            QPalette palette = reason->palette();
            palette.setColor(QPalette::Window, card.pixelColor(inCard));
            reason->setPalette(palette);
        }
    }
    const auto placeSwitch = [&layout](QLabel* mark, skin::SkinLabel* area, const char* stem, int labelShift) {
        const auto at = layout.position(stem);
        mark->move(at.x, at.y);
        // The click area starts labelShift px left of and 3 px above the mark, and always has the
        // fixed kSwitchArea size.
        area->setGeometry(at.x - labelShift, at.y - 3, kSwitchArea.width(), kSwitchArea.height());
        // Raised above the mark so that it receives the clicks.
        area->raise();
    };
    placeSwitch(accelerationMark_, accelerationArea_, "IsControl", 8);
    placeSwitch(oneScreenMark_, oneScreenArea_, "IsScreen", 2);
    const auto noteAt = layout.position("IsControl");
    const auto doubleClickAt = layout.position("DbSpd");
    // The note sits under the acceleration switch, 4 px above the double-click row's position.
    note_->setGeometry(noteAt.x, doubleClickAt.y - 4, kNoteSize.width(), kNoteSize.height());
    note_->setFont(font);
    paint(note_, text);
    // Re-fetches the current note in the new language.
    note_->setText(reasonText(noted_));
    redraw();
}

void DesktopRows::redraw() {
    const PageState& state = settings_->state();
    const bool singleStep = shell_.generalConfig().singleStepStyle();
    const std::array<int, kRows> chosen{state.speedStep, state.doubleClickStep, state.wheelStep};
    for (std::size_t r = 0; r < kRowInfo.size(); ++r) {
        const Availability availability = settings_->availability(kRowInfo[r].setting);
        // A wheel row whose state disables wheel steps stays visible but cannot be clicked, and
        // its numbers are greyed.
        const bool wheelLocked = kRowInfo[r].setting == Setting::WheelLines && !state.wheelStepsEnabled();
        // A value that is not a valid step shows as 0, meaning no step is chosen.
        rows_[r]->show(isStep(chosen[r]) ? chosen[r] : 0, singleStep);
        rows_[r]->setEnabled(availability.available && !wheelLocked);
        rows_[r]->setVisible(availability.available);  // its reason stands there instead
        for (QLabel* number : numbers_[r]) {
            number->setVisible(availability.available);
            number->setEnabled(!wheelLocked);
        }
        rowReasons_[r]->setVisible(!availability.available);
        // The text is set even while the label is hidden; an available row's reason, None, gives
        // empty text.
        rowReasons_[r]->setText(reasonText(availability.reason));
    }
    const auto showSwitch = [this](QLabel* mark, skin::SkinLabel* area, Setting setting, bool on) {
        const Availability availability = settings_->availability(setting);
        shell_.pictures().show(mark, on ? QStringLiteral("CbS_E") : QStringLiteral("CbS_D"));
        mark->setEnabled(availability.available);
        // On an unavailable switch, clicks pass through the area, and its tooltip gives the
        // reason.
        area->setAttribute(Qt::WA_TransparentForMouseEvents, !availability.available);
        area->setToolTip(reasonText(availability.reason));
    };
    showSwitch(accelerationMark_, accelerationArea_, Setting::Acceleration, state.accelerationOn());
    showSwitch(oneScreenMark_, oneScreenArea_, Setting::OneScreen, state.oneScreen);
}

void DesktopRows::useBackend(std::unique_ptr<DesktopBackend> backend) {
    // The old settings are dropped before the backend they were built over is replaced; new
    // settings are then built over the new backend.
    settings_.reset();
    backend_ = std::move(backend);
    settings_ = std::make_unique<DesktopMouseSettings>(*backend_);
    refresh();
}

void DesktopRows::refresh() {
    const DesktopValues read = settings_->refresh();
    // A store that could not be read is noted; the rows keep what they showed.
    Reason failed = Reason::None;
    for (Reason reason :
         {read.speed.reason, read.acceleration.reason, read.doubleClick.reason, read.wheelLines.reason}) {
        // A ReadFailed reason on any setting notes ReadFailed; with none, the note is cleared to
        // None.
        if (reason == Reason::ReadFailed) failed = reason;
    }
    noted_ = failed;
    note_->setText(reasonText(noted_));
    redraw();
}

bool DesktopRows::report(const DesktopWriteReport& written) {
    // Redraws first, so the rows show the new state even when the write failed.
    redraw();
    Reason later = Reason::None;
    for (const WriteOutcome* outcome :
         {&written.speed, &written.acceleration, &written.doubleClick, &written.wheelLines}) {
        // When several outcomes apply later, the last one, in the order speed, acceleration,
        // double click, wheel, decides the note.
        if (outcome->status == WriteStatus::AppliesLater) later = outcome->reason;
    }
    noted_ = later;
    note_->setText(reasonText(noted_));
    for (const WriteOutcome* outcome :
         {&written.speed, &written.acceleration, &written.doubleClick, &written.wheelLines}) {
        // Only the first failed outcome gets a dialog, and report then returns false; any later
        // failures are not shown.
        if (outcome->status != WriteStatus::Failed) continue;
        QString text = shell_.langText("DeskNotWritten").arg(reasonText(outcome->reason));
        // The backend's detail, when there is one, goes on its own line under the translated
        // message.
        if (!outcome->detail.empty()) text += QStringLiteral("\n") + QString::fromStdString(outcome->detail);
        shell_.RefreshFormMessagDialog(text);
        return false;
    }
    return true;
}

// True when no setting's write failed.
bool DesktopRows::applyAll() { return report(settings_->applyAll()); }

// The result is dropped because report() has already shown any failure.
void DesktopRows::MseSpd_OnClick(int step) { (void)report(settings_->chooseSpeedStep(step)); }
void DesktopRows::MseDbSpd_OnClick(int step) { (void)report(settings_->chooseDoubleClickStep(step)); }
void DesktopRows::MseScrSpd_OnClick(int step) { (void)report(settings_->chooseWheelStep(step)); }

void DesktopRows::lbl_IsControlClick() {
    // Checked here as well as by the click area's mouse transparency, so an unavailable setting is
    // never toggled.
    if (!settings_->availability(Setting::Acceleration).available) return;
    (void)report(settings_->toggleAcceleration());  // a refusal was said
}

void DesktopRows::lbl_IsScreenClick() {
    if (!settings_->availability(Setting::OneScreen).available) return;
    (void)report(settings_->toggleOneScreen());  // a refusal was said
}

}  // namespace kqm::desktop::ui
