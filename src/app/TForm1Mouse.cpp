// The main window's side of the mouse: polling for it, the no-device view, reading it, and every
// pipeline that writes it (Apply, Confirm, factory images, built-in defaults, profiles).

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>

#include "app/PermissionAdvice.h"
#include "app/TForm1.h"
#include "app/TFormLoadingUI.h"
#include "config/Backups.h"
#include "config/FactoryImages.h"
#include "config/ProfileFile.h"
#include "config/Sections.h"
#include "config/ui/ParameterTransfer.h"
#include "desktop/ui/DesktopRows.h"
#include "device/PopulationPoll.h"
#include "fire/FireScriptFile.h"
#include "macros/MacroArea.h"
#include "profiles/JsonProfile.h"
#include "shell/ui/EngineerPage.h"

namespace kqm::app {

namespace {

void processEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

/// A file name chosen in a profile dialog gets ".bin" unless it already ends so.
QString withBinSuffix(const QString& file) {
    return file.endsWith(QLatin1String(".bin"), Qt::CaseInsensitive) ? file : file + QStringLiteral(".bin");
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// The mouse: polling, the no-device view and the full read

void TForm1::DevTimerTimer() {
    if (pollBusy_ || transferBlocked()) return;  // a tick queued while a transfer runs waits for the next one
    // While another program talks to the mouse, the window leaves it alone and looks again next tick.
    if (link_.isOpen() && link_.heldElsewhere(sleeper_)) return;
    pollBusy_ = true;
    const auto decision = device::samplePopulation([this] { return link_.countHidInterfaces(); }, lastInterfaceCount_);
    if (decision.change == device::PopulationChange::None) {
        // A mouse that cannot be opened is not counted: look for it while no mouse is shown.
        if (!link_.isOpen()) {
            if (const auto nodes = link_.unopenableNodes(); !nodes.empty()) {
                endSearchMessage();
                ShowNoPermission(nodes);
            } else {
                permissionSaid_ = false;
            }
        }
        pollBusy_ = false;
        return;
    }
    if (decision.change == device::PopulationChange::Shrunk) {
        ShowDeviceLost();
        link_.release();
    } else {
        for (int i = 0; i < 21; ++i) {  // let the new device settle, with the window alive
            sleeper_.sleep(std::chrono::milliseconds(100));
            processEvents();
        }
        if (link_.openMouse()) {
            permissionSaid_ = false;
            if (link_.heldElsewhere(sleeper_)) {
                // Another program has the new mouse: the next tick sees it as new again and reads it then.
                link_.release();
                pollBusy_ = false;
                return;
            }
            knownImage_.reset();  // another mouse, perhaps: it is read before anything is written
            // The search is over: its message goes before the read says how it went.
            endSearchMessage();
            (void)ReadDevInfo();  // a refused or failed read has said so and left the no-device view
        } else if (const auto nodes = link_.unopenableNodes(); !nodes.empty()) {
            endSearchMessage();
            ShowNoPermission(nodes);
        } else {
            ShowDeviceLost();
        }
    }
    lastInterfaceCount_ = decision.count;
    pollBusy_ = false;
}

void TForm1::InitNoDevice() {
    (void)editor::takeImage(state_, config::factoryImage(1));
    DataBufToUI();
}

void TForm1::RefreshErrorAP() {
    InitNoDevice();
    noDeviceView_ = true;
    showPicturePage(Page::Office);
    setRowPictures("Main", "SetS_03");
    for (const char* stem : {"Second", "Adv", "Breath", "Macro", "Engineer"}) setRowPictures(stem, "SetS_01");
}

void TForm1::ShowDeviceLost() {
    HideAllMenu();
    // A mouse that was shown went away; else none of the new devices is one: the search goes on.
    showStatus(noDeviceView_ ? shell::ui::WindowStatus::Searching : shell::ui::WindowStatus::Lost);
    knownImage_.reset();
    if (transfer_ != nullptr) transfer_->clearLedType();
    idsRefused_ = false;
    RefreshErrorAP();
    // The script lists start again from the file: it, not the lists, holds the slots.
    (void)scripts_->load();  // an unreadable file is kept as it is and leaves the lists empty
    refreshScripts();
    ShowInputBlockers();
    devTimer_.start();
    RefreshFormMessagDialog(langText("Str100") + QStringLiteral("\n\n") + langText("Str101"));
}

void TForm1::ShowNoPermission(const std::vector<std::string>& nodes) {
    showStatus(shell::ui::WindowStatus::NoPermission);
    if (permissionSaid_) return;
    permissionSaid_ = true;
    RefreshFormMessagDialog(permissionAdvice(accessFacts_(), nodes, [this](const char* key) { return langText(key); }));
}

void TForm1::ShowInputBlockers() {
    for (int n = 1; n <= kPageGroups; ++n) label(QStringLiteral("Disable_All_%1").arg(n))->show();
}

void TForm1::HideInputBlockers() {
    for (int n = 1; n <= kPageGroups; ++n) label(QStringLiteral("Disable_All_%1").arg(n))->hide();
}

void TForm1::FinishDeviceRead() {
    showPicturePage(Page::Office);
    LayoutPagesToSkin();  // page 1 is shown, whichever page was: the skinned size and shape
    noDeviceView_ = false;
    if (currentPage() == Page::Office) switchPage(Page::Office);
    processEvents();
    HideInputBlockers();
}

void TForm1::DataBufToUI() {
    editor::codeListsFromDataBuf(state_);
    RefreshUI();
}

void TForm1::RefreshUI() {
    if (transfer_ != nullptr) transfer_->RefreshUI();  // else the engineer page starts from DataBuf
    selectKeyModePage();
    TLRefreshProfileKeys();
    emit dataBufShown();
}

bool TForm1::ReadDevInfo() {
    // The identity check and the read that follows are one transaction: no other program comes between.
    if (busy_ || !takeMouse()) return false;
    const bool read = identifyAndRead();
    releaseMouse();
    return read;
}

bool TForm1::identifyAndRead() {
    if (!beginTransfer(false)) return false;
    const auto info = transactions_.readDevInfo(expectedIds_, reserveIds_);
    endTransfer(false);
    if (info.outcome == device::DevInfoOutcome::Accepted || info.outcome == device::DevInfoOutcome::IdsRefused) {
        engineerPage().showReadIds(info.storedIds.vendor, info.storedIds.product);
    }
    idsRefused_ = info.outcome == device::DevInfoOutcome::IdsRefused;
    switch (info.outcome) {
        case device::DevInfoOutcome::Abandoned: return false;
        case device::DevInfoOutcome::ReadFailed:
            showStatus(shell::ui::WindowStatus::ReadFailed);
            RefreshFormMessagDialog(langText("Str109"));
            return false;
        case device::DevInfoOutcome::ChipRefused:
            showStatus(shell::ui::WindowStatus::Refused);
            RefreshFormMessagDialog(langText("Str020"));
            devTimer_.start();
            return false;
        case device::DevInfoOutcome::IdsRefused:
            showStatus(shell::ui::WindowStatus::Refused);
            devTimer_.stop();
            RefreshFormMessagDialog(langText("Str107"));
            devTimer_.start();
            return false;
        case device::DevInfoOutcome::Accepted: return readWholeMouse();
    }
    return false;
}

bool TForm1::readWholeMouse() {
    if (!beginTransfer(true)) return false;
    config::DeviceImage image{};
    if (!transactions_.readAll(image)) {
        // A read that failed never becomes the window's image: it keeps what it showed.
        endTransfer(!noDeviceView_);
        showStatus(shell::ui::WindowStatus::ReadFailed);
        RefreshFormMessagDialog(langText("Str109"));
        return false;
    }
    knownImage_ = image;                     // what the mouse holds: the backup before the next write
    (void)editor::takeImage(state_, image);  // damaged sections are repaired silently, as the mouse does
    DataBufToUI();
    // The desktop's own settings are shown afresh with every read (rows made later read them then).
    if (desktopRows_ != nullptr) desktopRows_->refresh();
    FinishDeviceRead();
    showStatus(shell::ui::WindowStatus::Read);
    endTransfer(true);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Writing the mouse: Apply, Confirm, factory images, built-in defaults, profiles

namespace {
/// What a backup names as about to write, for factory images 1 to 3.
constexpr std::array<const char*, 3> kFactoryWriters{"editor-factory1", "editor-factory2", "editor-factory3"};
}  // namespace

void TForm1::pressDelay() {
    for (int i = 0; i < 11; ++i) {
        sleeper_.sleep(std::chrono::milliseconds(10));
        processEvents();
    }
}

void TForm1::runCommand(const std::function<void()>& command) {
    if (transferBlocked()) return;  // a second click, key or menu command while one is pending or running
    commandPending_ = true;
    command();
    commandPending_ = false;
    closeWhenAsked();
}

bool TForm1::pressCommand(const char* stem, bool delay) {
    setRowPictures(stem, picturesOf(Family::Command).pressed);
    if (delay) pressDelay();
    if (!link_.isOpen()) {
        RefreshFormMessagDialog(langText("Str020"));
        return false;
    }
    return true;
}

bool TForm1::writesRefusedMouse() {
    if (!idsRefused_) return false;
    // The window shows factory image 1, not this mouse's settings: writing it would lose them.
    showStatus(shell::ui::WindowStatus::Refused);
    RefreshFormMessagDialog(langText("Str107"));
    return true;
}

TFormLoadingUI& TForm1::loading() {
    if (loading_ == nullptr) loading_ = new TFormLoadingUI(pictures_, this);
    return *loading_;
}

bool TForm1::takeMouse() {
    if (!link_.isOpen()) return true;  // the transfer finds no mouse and says so itself
    const auto outcome = link_.lockMouse(kMouseLockWait, sleeper_, {}, [] { processEvents(); });
    if (outcome == device::LockOutcome::Failed)
        qWarning("the mouse cannot be locked against other programs: %s", link_.lockError().c_str());
    if (outcome != device::LockOutcome::Busy) return true;
    const std::string holder = device::describe(link_.lockHolder());
    showStatus(shell::ui::WindowStatus::InUse);
    RefreshFormMessagDialog(
        langText("MouseInUse")
            .arg(holder.empty() ? QString() : QStringLiteral(" (%1)").arg(QString::fromStdString(holder))));
    return false;
}

bool TForm1::beginTransfer(bool blockInput, TransferCover cover) {
    if (busy_) return false;         // one transfer at a time, from wherever it was asked for
    if (!takeMouse()) return false;  // and one program at a time on the mouse
    completeWindow();                // a transfer fills or reads every control
    busy_ = true;
    HideAllMenu();
    devTimer_.stop();
    if (blockInput) ShowInputBlockers();
    if (cover == TransferCover::None) return true;
    pages_[kContainers - 1]->setEnabled(false);  // the engineer page has no blocker of its own
    loading().showCentred();
    processEvents();
    return true;
}

void TForm1::endTransfer(bool unblockInput) {
    loading().hide();
    loading().clearProgress();
    processEvents();
    devTimer_.start();
    if (unblockInput) HideInputBlockers();
    pages_[kContainers - 1]->setEnabled(true);
    busy_ = false;
    releaseMouse();  // the messages of the transfer are shown now, the mouse free for other programs
    closeWhenAsked();
}

bool TForm1::keepBackup(const char* writer) {
    if (!knownImage_) {
        // The window has not read this mouse yet: it is read now.
        config::DeviceImage image{};
        if (!transactions_.readAll(image)) {
            showStatus(shell::ui::WindowStatus::WriteFailed);
            RefreshFormMessagDialog(langText("BackupNotKept").arg(langText("BackupReadFailed")));
            return false;
        }
        knownImage_ = image;
    }
    config::BackupStore store;
    const auto kept = store.keep(*knownImage_, writer);
    if (!kept) {
        showStatus(shell::ui::WindowStatus::WriteFailed);
        RefreshFormMessagDialog(langText("BackupNotKept").arg(QString::fromStdString(kept.file.detail)));
        return false;
    }
    lastBackup_ = QString::fromStdString(kept.path.string());
    return true;
}

QString TForm1::failedWriteText(const char* key, device::WriteOutcome outcome) const {
    QString text = langText(key);
    // Past the first chunk the mouse may hold a mix: the backup made before the write is the way back.
    if (!device::nothingWritten(outcome) && !lastBackup_.isEmpty())
        text += QStringLiteral("\n\n") + langText("BackupWayBack").arg(lastBackup_);
    return text;
}

void TForm1::mouseNowHolds(const std::vector<device::MemoryRange>& ranges) {
    if (!knownImage_) return;
    for (const auto& range : ranges)
        std::copy(range.bytes.begin(), range.bytes.end(), knownImage_->begin() + range.address);
}

std::optional<device::WriteReport> TForm1::writeRangesKept(const char* writer,
                                                           const std::vector<device::MemoryRange>& ranges) {
    if (!keepBackup(writer)) return std::nullopt;  // nothing is written without the way back
    auto report = transactions_.writeRanges(ranges);
    if (report.succeeded()) mouseNowHolds(ranges);
    return report;
}

bool TForm1::writeWholeImage(const char* writer) {
    if (!keepBackup(writer)) return false;  // nothing is written without the way back
    const auto report = transactions_.writeImage(state_.image);
    if (report.outcome == device::WriteOutcome::Verified) {
        mouseNowHolds({{0x000, state_.image}});
        showStatus(shell::ui::WindowStatus::Written);
        return true;
    }
    // Whatever kept the mouse from holding the image, the user must not take it for written.
    showStatus(shell::ui::WindowStatus::WriteFailed);
    RefreshFormMessagDialog(failedWriteText("Str109", report.outcome));
    return false;
}

void TForm1::Btn_Read_0Click() {
    runCommand([this] {
        if (pressCommand("Read", false)) (void)ReadDevInfo();  // a refused read has said so
    });
}

void TForm1::Btn_Apply_0Click() {
    runCommand([this] {
        if (pressCommand("Apply", true) && !writesRefusedMouse()) (void)DownloadParameter();  // it says what failed
    });
}

void TForm1::Btn_Confirm_0Click() {
    runCommand([this] {
        if (!pressCommand("Confirm", true) || writesRefusedMouse()) return;
        const bool written = DownloadParameter();
        pressDelay();
        // Closing after a failed write would throw the user's changes away with the window.
        if (written) close();
    });
}

bool TForm1::DownloadParameter() {
    if (!beginTransfer(true)) return false;
    transfer().Apply();
    loading().showCentred();
    const bool written = writeWholeImage("editor-apply");
    endTransfer(true);
    // The desktop's mouse settings go with every Apply and Confirm; a refusal was said. Rows never made
    // were never changed: the desktop holds what they would write.
    if (desktopRows_ != nullptr) (void)desktopRows_->applyAll();
    return written;
}

void TForm1::confirmFactoryImage(int n) {
    const QByteArray stem = QStringLiteral("Confirm%1").arg(n).toLatin1();
    runCommand([this, &stem, n] {
        if (pressCommand(stem.constData(), true)) (void)restoreFactoryImage(n);  // a failed write said "Fail"
    });
}

bool TForm1::restoreFactoryImage(int factoryImage) {
    if (!beginTransfer(true)) return false;
    // A factory image has sound sections; the mouse gets all of it, the reserved copy stays the window's.
    (void)editor::takeImage(state_, config::factoryImage(factoryImage), editor::ReservedCopy::Keep);
    loading().showCentred();
    DataBufToUI();
    const bool written = writeWholeImage(kFactoryWriters[static_cast<std::size_t>(factoryImage - 1)]);
    endTransfer(true);
    return written;
}

void TForm1::Btn_DefaultClick() {
    runCommand([this] {
        engineerPage().showResultMark(false);
        pressDelay();
        if (!link_.isOpen() || writesRefusedMouse()) return;
        if (restoreBuiltInDefaults()) engineer_->showResultMark(true);
    });
}

bool TForm1::restoreBuiltInDefaults() {
    if (!beginTransfer(false)) return false;
    (void)editor::takeImage(state_, config::withBuiltInDefaults(state_.image));  // the defaults are sound
    DataBufToUI();
    const bool written = writeWholeImage("editor-defaults");
    endTransfer(false);
    return written;
}

bool TForm1::writeFireAreas() {
    if (!link_.isOpen()) {
        RefreshFormMessagDialog(langText("Str020"));
        return false;
    }
    if (writesRefusedMouse() || !beginTransfer(true)) return false;
    const auto section = [this](config::SectionId id) {
        const auto& info = config::sectionInfo(id);
        return device::MemoryRange{static_cast<std::uint16_t>(info.imageOffset), state_.dataBuf.section(id)};
    };
    const std::vector<device::MemoryRange> ranges{section(config::SectionId::FireMacroTable),
                                                  section(config::SectionId::YOffsets),
                                                  section(config::SectionId::FireColours),
                                                  {static_cast<std::uint16_t>(config::image::kFireMacroArea),
                                                   std::span<const std::uint8_t>(state_.fireAreaCopy)}};
    const auto report = writeRangesKept("editor-fire", ranges);
    endTransfer(true);
    if (!report) return false;  // no backup: said, nothing written
    if (report->succeeded()) {
        showStatus(shell::ui::WindowStatus::Written);
        return true;
    }
    showStatus(shell::ui::WindowStatus::WriteFailed);
    RefreshFormMessagDialog(failedWriteText("FireAreasNotWritten", report->outcome));
    return false;
}

QString TForm1::chooseFile(FileDialogKind kind) {
    if (fileChooser_) return fileChooser_(kind);
    // Profiles are saved; profiles and raw area files are opened.
    const bool save = kind == FileDialogKind::SaveProfile;
    const QString filter = save ? QStringLiteral("SaveFile(*.bin)") : QStringLiteral("LoadFile(*.bin *.json)");
    return save ? QFileDialog::getSaveFileName(this, QString(), QString(), filter)
                : QFileDialog::getOpenFileName(this, QString(), QString(), filter);
}

void TForm1::Btn_Save_0Click() {
    if (transferBlocked()) return;
    HideAllMenu();
    setRowPictures("Save", "SetS_03");
    if (!link_.isOpen()) {
        RefreshFormMessagDialog(langText("Str020"));
        return;
    }
    const QString chosen = chooseFile(FileDialogKind::SaveProfile);
    if (chosen.isEmpty()) return;
    if (!ReadDevInfo()) return;  // the file gets what the mouse holds, not unsaved edits; a refused read says why
    const QString file = withBinSuffix(chosen);
    const auto saved = config::saveProfile(file.toStdString(), state_.image);
    if (saved) {
        showStatus(shell::ui::WindowStatus::Saved, file);
        return;
    }
    showStatus(shell::ui::WindowStatus::SaveFailed, file);
    RefreshFormMessagDialog(QString::fromStdString(saved.detail));
}

void TForm1::Btn_Load_0Click() {
    if (transferBlocked()) return;
    HideAllMenu();
    setRowPictures("Load", "SetS_03");
    if (!link_.isOpen()) {
        RefreshFormMessagDialog(langText("Str020"));
        return;
    }
    const QString chosen = chooseFile(FileDialogKind::LoadProfile);
    if (chosen.isEmpty()) return;
    if (profiles::isJsonProfileName(chosen.toStdString())) {
        loadJsonProfile(chosen);
        return;
    }
    const auto loaded = config::loadProfile(chosen.toStdString(), state_.image);
    switch (loaded.error) {
        case config::ProfileLoadError::CannotRead:
            showStatus(shell::ui::WindowStatus::LoadFailed, chosen);
            RefreshFormMessagDialog(QString::fromStdString(loaded.detail));
            return;
        case config::ProfileLoadError::WrongType:
            showStatus(shell::ui::WindowStatus::LoadFailed, chosen);
            RefreshFormMessagDialog(langText("Str102"));
            return;
        case config::ProfileLoadError::None:
            state_.image = loaded.image;
            // A failed write said "Fail" and the status line says so.
            if (MemoToDataBuf_OnClick()) showStatus(shell::ui::WindowStatus::Loaded, chosen);
            return;
    }
}

void TForm1::loadJsonProfile(const QString& file) {
    // The same import as `kqm2710ctl import`: the window's Apply over the document's values. Button
    // functions may be named in English there, as on the tool's command line.
    constexpr int kEnglish = 3;
    const auto read = profiles::loadJsonProfile(file.toStdString(), languages_.textLookup(kEnglish));
    if (!read.ok()) {
        QString problems;
        for (const auto& problem : read.problems) problems += QLatin1Char('\n') + QString::fromStdString(problem);
        showStatus(shell::ui::WindowStatus::LoadFailed, file);
        RefreshFormMessagDialog(langText("JsonProfileRefused").arg(problems));
        return;
    }
    state_.image = read.image;
    if (MemoToDataBuf_OnClick()) showStatus(shell::ui::WindowStatus::Loaded, file);
}

bool TForm1::MemoToDataBuf_OnClick() {
    if (!beginTransfer(true)) return false;
    (void)editor::takeImage(state_, state_.image);  // the loaded file's sections are checked and repaired
    DataBufToUI();
    const bool written = writeWholeImage("editor-profile");
    endTransfer(true);
    return written;
}

}  // namespace kqm::app
