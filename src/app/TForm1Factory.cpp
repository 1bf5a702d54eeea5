// The main window's side of the engineer page's factory tools: the key test (its worker is the only user
// of the mouse while it runs), raw area files written straight into the mouse, the fire macro script
// list, and the engineer page's buttons in the command rows.

#include <QPushButton>
#include <array>
#include <vector>

#include "app/TForm1.h"
#include "config/DeviceImage.h"
#include "fire/ui/FirePage.h"
#include "keys/ui/AssignmentPage.h"
#include "keys/ui/KeyTest.h"
#include "macros/RawAreaFile.h"
#include "shell/ui/EngineerPage.h"
#include "shell/ui/EngineerScriptList.h"

namespace kqm::app {

using shell::ui::EngineerControls;
using shell::ui::EngineerPage;
using shell::ui::EngineerScriptList;

namespace {

/// Where a raw area file goes in the mouse, and the file dialog that asks for it.
struct RawAreaTarget {
    TForm1::FileDialogKind dialog;
    std::uint16_t address;
    std::size_t size;
};
/// By RawArea: the base macro area, the fire macro area.
constexpr std::array<RawAreaTarget, 2> kRawAreas{{
    {TForm1::FileDialogKind::ImportBaseMacro, static_cast<std::uint16_t>(config::image::kMacroArea),
     config::image::kMacroAreaSize},
    {TForm1::FileDialogKind::ImportGunMacro, static_cast<std::uint16_t>(config::image::kFireMacroArea),
     config::image::kFireMacroAreaSize},
}};

}  // namespace

void TForm1::connectFactoryTools() {
    const EngineerControls& controls = engineer_->controls();
    std::array<QWidget*, keys::KeyTestPoller::kButtons> keys{};
    for (std::size_t k = 0; k < keys.size(); ++k) keys[k] = controls.keyButtons[0][k];  // key mode 1's
    keyTest_ = std::make_unique<keys::ui::KeyTest>(controls.testKeys, keys);
    connect(keyTest_.get(), &keys::ui::KeyTest::finished, this, &TForm1::keyTestFinished);
    connect(engineer_, &EngineerPage::testKeysClicked, this, &TForm1::btn_TestKeysClick);
    connect(engineer_, &EngineerPage::importBaseMacroClicked, this, &TForm1::Btn_ImportBaseMacroClick);
    connect(engineer_, &EngineerPage::importGunMacroClicked, this, &TForm1::Btn_ImportGunMacroClick);

    scriptList_ = new EngineerScriptList(*this, *scripts_, controls, this);
    connect(scriptList_, &EngineerScriptList::scriptsChanged, this, [this] {
        refreshScripts();
        TLRefreshProfileKeys();  // buttons carrying a script's code are named by its slot number
    });
}

void TForm1::setEngineerAccess(bool shown) {
    general_.engineerEnable = shown ? 1 : 0;
    applyRowLayout();
    orderLayers();
}

// ---------------------------------------------------------------------------------------------------
// The key test

void TForm1::btn_TestKeysClick() {
    if (transferBlocked() || keyTest().running()) return;
    if (!link_.isOpen()) {
        RefreshFormMessagDialog(langText("Str020"));
        return;
    }
    // The worker is the only user of the mouse until the test ends: no poll, no other transfer meanwhile.
    if (!beginTransfer(false, TransferCover::None)) return;
    if (!protocol_.sendCommand(device::Command::Enter)) {
        // The command may have reached the mouse all the same: it is not left in the command mode.
        protocol_.reload();
        protocol_.leave();
        endTransfer(false);
        RefreshFormMessagDialog(langText("KeyTestNoAnswer"));
        return;
    }
    keyTest_->start([this] { return protocol_.pollButtons(); });
}

void TForm1::keyTestFinished(bool mouseLost) {
    protocol_.reload();
    protocol_.leave();
    endTransfer(false);
    if (mouseLost) RefreshFormMessagDialog(langText("KeyTestNoAnswer"));
}

// ---------------------------------------------------------------------------------------------------
// Raw area files

void TForm1::Btn_ImportBaseMacroClick() { (void)importRawArea(RawArea::BaseMacro); }  // it says what failed

void TForm1::Btn_ImportGunMacroClick() { (void)importRawArea(RawArea::GunMacro); }  // it says what failed

bool TForm1::importRawArea(RawArea which) {
    if (transferBlocked()) return false;
    HideAllMenu();
    if (!link_.isOpen()) {
        RefreshFormMessagDialog(langText("Str020"));
        return false;
    }
    const RawAreaTarget& target = kRawAreas[static_cast<std::size_t>(which)];
    const QString chosen = chooseFile(target.dialog);
    if (chosen.isEmpty()) return false;
    std::vector<std::uint8_t> area(target.size);
    const auto loaded = macros::loadRawArea(chosen.toStdString(), area);
    switch (loaded.error) {
        case macros::RawAreaError::CannotRead:
            RefreshFormMessagDialog(langText("MacroFileNotRead").arg(QString::fromStdString(loaded.detail)));
            return false;
        case macros::RawAreaError::TooShort:
            // The mouse is not touched: a part of an area would leave stale bytes behind it.
            RefreshFormMessagDialog(langText("AreaFileTooShort").arg(loaded.fileSize).arg(target.size));
            return false;
        case macros::RawAreaError::None: break;
    }
    if (!beginTransfer(false)) return false;
    const auto report = writeRangesKept(which == RawArea::BaseMacro ? "editor-macro-area" : "editor-fire-area",
                                        {{target.address, area}});
    endTransfer(false);
    if (!report) return false;  // no backup: said, nothing written
    if (!report->succeeded()) {
        // The window keeps the area it had: the next Apply writes it whole again.
        RefreshFormMessagDialog(failedWriteText(
            device::nothingWritten(report->outcome) ? "AreaNotWritten" : "AreaWriteInterrupted", report->outcome));
        return false;
    }
    if (which == RawArea::BaseMacro) {
        std::copy(area.begin(), area.end(), state_.macroAreaCopy.begin());
        refreshMacroSlotNames();
    } else {
        editor::takeFireArea(state_, std::span<const std::uint8_t, config::image::kFireMacroAreaSize>(
                                         area.data(), config::image::kFireMacroAreaSize));
        if (firePage_ != nullptr) firePage_->recordsReplaced();  // a page made later shows them anyway
    }
    return true;
}

void TForm1::refreshMacroSlotNames() {
    TLRefreshProfileKeys();
    if (assignment_->profile() == 2) {
        assignment_->RefreshProfile2Keys();
    } else {
        assignment_->RefreshProfile1Keys();
    }
}

}  // namespace kqm::app
