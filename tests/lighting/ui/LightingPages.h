#pragma once
// The Advanced page (its CPI levels, AIM bar and rapid-fire fields) or the Light page on a stand-in
// window: the engineer page holds the controls of the parameter values, the parameter transfer shows an
// image in them and writes them back with Apply, as the window does after a read.

#include <QObject>
#include <memory>

#include "config/ui/ParameterTransfer.h"
#include "fire/ui/RapidFireFields.h"
#include "lighting/ui/AdvancedPage.h"
#include "lighting/ui/LightPage.h"
#include "shell/ui/EngineerPage.h"
#include "support/FakeShell.h"
#include "support/ImageWith.h"

namespace kqm::testing {

struct LightingPages {
    FakeShell shell{3};
    shell::ui::EngineerPage* engineer = nullptr;
    config::ui::ParameterTransfer* transfer = nullptr;
    lighting::ui::AdvancedPage* advanced = nullptr;
    fire::ui::RapidFireFields* rapidFire = nullptr;
    lighting::ui::LightPage* light = nullptr;
    /// What the read had to repair of the image's sections (nothing for a sound image).
    config::SectionRepairs repairs;

    /// Shows `image` as a read does, then makes the page and shows it.
    LightingPages(const config::DeviceImage& image, shell::ui::PageId page) {
        engineer = new shell::ui::EngineerPage(shell, shell.page(6), nullptr, shell::CaptionLanguage::English);
        transfer = new config::ui::ParameterTransfer(shell.state(), *engineer, &shell);
        repairs = editor::takeImage(shell.state(), image);
        shell.showDataBuf();
        transfer->RefreshUI();
        if (page == shell::ui::PageId::Advanced) {
            advanced = new lighting::ui::AdvancedPage(shell, shell.page(2), *transfer);
            QObject::connect(engineer, &shell::ui::EngineerPage::aimLevelChosen, advanced,
                             &lighting::ui::AdvancedPage::setAimLevel);
            rapidFire = new fire::ui::RapidFireFields(shell, shell.page(2), *transfer);
        } else {
            light = new lighting::ui::LightPage(shell, shell.page(3), *transfer);
        }
        const int shown = page == shell::ui::PageId::Advanced ? 2 : 3;
        for (int n = 1; n <= 6; ++n) shell.page(n)->setVisible(n == shown);
        shell.setPage(page);
        shell.show();
    }

    /// The window's Apply up to the write: the parameter values into the image.
    [[nodiscard]] const config::DeviceImage& apply() {
        transfer->Apply();
        return shell.state().image;
    }
};

}  // namespace kqm::testing
