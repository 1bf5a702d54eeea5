// The main window's side of the mouse: polling for it, the no-device view, reading it, and every
// pipeline that writes it (Apply, Confirm, factory images, built-in defaults, profiles).

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>

#include "app/EngineerPage.h"
#include "app/TForm1.h"
#include "app/TFormLoadingUI.h"
#include "config/FactoryImages.h"
#include "config/ProfileFile.h"
#include "config/ui/ParameterTransfer.h"
#include "device/PopulationPoll.h"
#include "macros/MacroArea.h"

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
    if (pollBusy_) return;
    pollBusy_ = true;
    const auto decision = device::samplePopulation([this] { return link_.countHidInterfaces(); }, lastInterfaceCount_);
    if (decision.change == device::PopulationChange::None) {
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
            ReadDevInfo();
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
    transfer_->clearLedType();
    RefreshErrorAP();
    ShowInputBlockers();
    devTimer_.start();
    RefreshFormMessagDialog(langText("Str100") + QStringLiteral("\n\n") + langText("Str101"));
}

void TForm1::ShowInputBlockers() {
    for (int n = 1; n <= kPageGroups; ++n) label(QStringLiteral("Disable_All_%1").arg(n))->show();
}

void TForm1::HideInputBlockers() {
    for (int n = 1; n <= kPageGroups; ++n) label(QStringLiteral("Disable_All_%1").arg(n))->hide();
}

void TForm1::FinishDeviceRead() {
    showPicturePage(Page::Office);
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
    transfer_->RefreshUI();
    selectKeyModePage();
    TLRefreshProfileKeys();
    emit dataBufShown();
}

void TForm1::UIToDataBuf() { transfer_->UIToDataBuf(); }

void TForm1::AIMKeyToDataBuf() {
    const auto slotNames = macroSlotNames();
    transfer_->AIMKeyToDataBuf(textLookup(), slotNames);
}

void TForm1::ReadDevInfo() {
    const auto info = transactions_.readDevInfo(expectedIds_, reserveIds_);
    if (info.outcome == device::DevInfoOutcome::Accepted || info.outcome == device::DevInfoOutcome::IdsRefused) {
        engineer_->showReadIds(info.storedIds.vendor, info.storedIds.product);
    }
    switch (info.outcome) {
    case device::DevInfoOutcome::Abandoned:
        return;
    case device::DevInfoOutcome::ChipRefused:
        RefreshFormMessagDialog(langText("Str020"));
        devTimer_.start();
        return;
    case device::DevInfoOutcome::IdsRefused:
        devTimer_.stop();
        RefreshFormMessagDialog(langText("Str107"));
        devTimer_.start();
        return;
    case device::DevInfoOutcome::Accepted:
        Btn_Read();
        return;
    }
}

void TForm1::Btn_Read() {
    devTimer_.stop();
    busy_ = true;
    ShowInputBlockers();
    loading_->showCentred();
    processEvents();
    config::DeviceImage image{};
    transactions_.readAll(image);
    (void)editor::takeImage(state_, image);
    DataBufToUI();
    FinishDeviceRead();
    loading_->hide();
    processEvents();
    devTimer_.start();
    HideInputBlockers();
    busy_ = false;
}

// ---------------------------------------------------------------------------------------------------
// Writing the mouse: Apply, Confirm, factory images, built-in defaults, profiles

void TForm1::pressDelay() {
    for (int i = 0; i < 11; ++i) {
        sleeper_.sleep(std::chrono::milliseconds(10));
        processEvents();
    }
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

void TForm1::beginTransfer(bool blockInput) {
    busy_ = true;
    HideAllMenu();
    devTimer_.stop();
    if (blockInput) ShowInputBlockers();
    loading_->showCentred();
    processEvents();
}

void TForm1::endTransfer(bool unblockInput) {
    loading_->hide();
    processEvents();
    devTimer_.start();
    if (unblockInput) HideInputBlockers();
    busy_ = false;
}

bool TForm1::writeWholeImage() {
    const auto outcome = transactions_.writeImage(state_.image);
    if (outcome == device::WriteOutcome::Verified) return true;
    // Whatever kept the mouse from holding the image, the user must not take it for written.
    RefreshFormMessagDialog(langText("Str109"));
    return false;
}

void TForm1::Btn_Read_0Click() {
    if (pressCommand("Read", false)) ReadDevInfo();
}

void TForm1::Btn_Apply_0Click() {
    if (pressCommand("Apply", true)) DownloadParameter();
}

void TForm1::Btn_Confirm_0Click() {
    if (!pressCommand("Confirm", true)) return;
    const bool written = [this] {
        DownloadParameter();
        return lastWriteVerified_;
    }();
    pressDelay();
    // Closing after a failed write would throw the user's changes away with the window.
    if (written) close();
}

void TForm1::DownloadParameter() {
    beginTransfer(true);
    UIToDataBuf();
    AIMKeyToDataBuf();
    editor::foldIntoImage(state_);
    loading_->showCentred();
    lastWriteVerified_ = writeWholeImage();
    endTransfer(true);
}

void TForm1::confirmFactoryImage(int n) {
    const QByteArray stem = QStringLiteral("Confirm%1").arg(n).toLatin1();
    if (pressCommand(stem.constData(), true)) DefaultParameter(n);
}

void TForm1::DefaultParameter(int factoryImage) {
    beginTransfer(true);
    (void)editor::takeImage(state_, config::factoryImage(factoryImage));
    loading_->showCentred();
    DataBufToUI();
    lastWriteVerified_ = writeWholeImage();
    endTransfer(true);
}

void TForm1::Btn_DefaultClick() {
    engineer_->showResultMark(false);
    pressDelay();
    if (!link_.isOpen()) return;
    TLDefaultParameter();
    engineer_->showResultMark(true);
}

void TForm1::TLDefaultParameter() {
    beginTransfer(false);
    (void)editor::takeImage(state_, config::withBuiltInDefaults(state_.image));
    DataBufToUI();
    lastWriteVerified_ = writeWholeImage();
    endTransfer(false);
}

QString TForm1::chooseFile(FileDialogKind kind) {
    if (fileChooser_) return fileChooser_(kind);
    const QString filter = kind == FileDialogKind::SaveProfile ? QStringLiteral("SaveFile(*.bin)") : QStringLiteral("LoadFile(*.bin)");
    return kind == FileDialogKind::SaveProfile ? QFileDialog::getSaveFileName(this, QString(), QString(), filter)
                                               : QFileDialog::getOpenFileName(this, QString(), QString(), filter);
}

void TForm1::Btn_Save_0Click() {
    HideAllMenu();
    setRowPictures("Save", "SetS_03");
    if (!link_.isOpen()) {
        RefreshFormMessagDialog(langText("Str020"));
        return;
    }
    const QString chosen = chooseFile(FileDialogKind::SaveProfile);
    if (chosen.isEmpty()) return;
    ReadDevInfo();  // the file gets what the mouse holds, not unsaved edits
    const auto saved = config::saveProfile(withBinSuffix(chosen).toStdString(), state_.image);
    if (!saved) RefreshFormMessagDialog(QString::fromStdString(saved.error));
}

void TForm1::Btn_Load_0Click() {
    HideAllMenu();
    setRowPictures("Load", "SetS_03");
    if (!link_.isOpen()) {
        RefreshFormMessagDialog(langText("Str020"));
        return;
    }
    const QString chosen = chooseFile(FileDialogKind::LoadProfile);
    if (chosen.isEmpty()) return;
    const auto loaded = config::loadProfile(chosen.toStdString(), state_.image);
    switch (loaded.status) {
    case config::ProfileLoadStatus::CannotRead:
        RefreshFormMessagDialog(QString::fromStdString(loaded.error));
        return;
    case config::ProfileLoadStatus::WrongType:
        RefreshFormMessagDialog(langText("Str102"));
        return;
    case config::ProfileLoadStatus::Loaded:
        state_.image = loaded.image;
        MemoToDataBuf_OnClick();
        return;
    }
}

void TForm1::MemoToDataBuf_OnClick() {
    (void)editor::takeImage(state_, state_.image);
    DataBufToUI();
    beginTransfer(true);
    lastWriteVerified_ = writeWholeImage();
    endTransfer(true);
}

}  // namespace kqm::app
