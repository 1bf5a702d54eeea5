#pragma once
// The office and game mode pages (page group gbPage1): the nine button labels Key1..Key9 over their
// pictures, which open the function menu, and the three mode-switch options. The labels show the names
// of the shown key mode's codes; a language switch re-translates them through the language tables.

#include <QObject>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "keys/KeyCode.h"
#include "shell/ui/EditorShell.h"

class QCheckBox;
class QLabel;

namespace kqm::skin {
class CaptionRoller;
class SkinLabel;
}  // namespace kqm::skin

namespace kqm::keys::ui {

class FunctionMenu;
class ModeSwitchOptions;

class AssignmentPage : public QObject {
    Q_OBJECT
public:
    static constexpr int kButtons = 9;

    /// The function menu, made by the window when it is first asked for.
    using MenuSource = std::function<FunctionMenu&()>;

    /// Builds the controls on `page` (gbPage1) and follows the window's language, data and page signals.
    AssignmentPage(shell::ui::EditorShell& shell, QWidget* page, MenuSource menu);

    /// The fire macro script file's state, for the names of custom fire macro codes.
    void setFireScripts(bool fileFound, const std::vector<KeyCode>& codes);

    /// Key mode shown: 2 on the game page, else 1.
    [[nodiscard]] int profile() const;

    void RefreshProfile1Keys();
    void RefreshProfile2Keys();
    /// Places the labels and options from the layout, then re-translates the labels' captions.
    void applyLanguage();
    /// Click on label Key<n>: open the function menu for button n.
    void ShowPnlMain_OnClick(int n);

    [[nodiscard]] ModeSwitchOptions& options() const { return *options_; }

private:
    void refreshKeys(int profile);
    void retranslateLabels();
    void ButtonTypeCMouseEnter(int n);
    void ButtonTypeCMouseLeave(int n);
    void pageEntered(shell::ui::PageId page);

    shell::ui::EditorShell& shell_;
    MenuSource menu_;
    std::array<QLabel*, kButtons> pictures_{};
    std::array<skin::SkinLabel*, kButtons> labels_{};
    ModeSwitchOptions* options_ = nullptr;
    skin::CaptionRoller* roller_ = nullptr;
    bool scriptFileFound_ = false;
    std::vector<KeyCode> scriptCodes_;
};

}  // namespace kqm::keys::ui
