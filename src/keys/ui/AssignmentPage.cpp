/*
 * Builds a picture and a skin label for each of the nine buttons, then keeps their captions in
 * step with the shell. Each language switch re-places and re-colours them from the layout, and
 * each data or page signal re-reads the shown key mode's codes. Hovering swaps the picture and
 * moves the caption roller to that label. A click hands the label, key mode and button number to
 * the function menu, which is fetched only then through the menu source. The mode-switch options
 * are refreshed alongside the labels.
 */
#include "keys/ui/AssignmentPage.h"

#include <QLabel>

#include "keys/KeyCodeName.h"
#include "keys/ui/FunctionMenu.h"
#include "keys/ui/ModeSwitchOptions.h"
#include "macros/MacroArea.h"
#include "skin/LanguageTables.h"
#include "skin/LayoutReader.h"
#include "skin/ui/CaptionRoller.h"
#include "skin/ui/LayoutColors.h"
#include "skin/ui/SkinLabel.h"

namespace kqm::keys::ui {
namespace {

// Built on the first call and kept for the program's life, so every retranslation reads the same
// tables.
const skin::LanguageTables& languageTables() {
    static const skin::LanguageTables tables = skin::LanguageTables::builtIn();
    return tables;
}

// Buttons are numbered 1..9 but stored from slot 0: button 1 is slot 0 and button 9 is slot 8.
// Callers must pass 1..9.
std::size_t index(int n) { return static_cast<std::size_t>(n - 1); }

}  // namespace

AssignmentPage::AssignmentPage(shell::ui::EditorShell& shell, QWidget* page, MenuSource menu)
    : QObject(page), shell_(shell), menu_(std::move(menu)) {
    setObjectName(QStringLiteral("AssignmentPage"));
    // One roller serves all nine labels; the enter and leave handlers move it from label to label.
    roller_ = new skin::CaptionRoller(shell.generalConfig().rollsLabelText(), this);
    for (int n = 1; n <= kButtons; ++n) {
        auto* picture = new QLabel(page);
        picture->setObjectName(QStringLiteral("Img_Key%1").arg(n));
        // Mouse events pass through the picture to the label placed over it, so only the label
        // sees enter, leave and click.
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        shell.pictures().show(picture, QStringLiteral("KeyS_01"));
        auto* label = new skin::SkinLabel(page);
        label->setObjectName(QStringLiteral("Key%1").arg(n));
        // Each lambda captures its own n, so a handler knows its button without looking at the
        // sender.
        connect(label, &skin::SkinLabel::entered, this, [this, n] { ButtonTypeCMouseEnter(n); });
        connect(label, &skin::SkinLabel::left, this, [this, n] { ButtonTypeCMouseLeave(n); });
        connect(label, &skin::SkinLabel::clicked, this, [this, n] { ShowPnlMain_OnClick(n); });
        pictures_[index(n)] = picture;
        labels_[index(n)] = label;
    }
    // The options are parented to the same page, and they are refreshed wherever the labels are.
    options_ = new ModeSwitchOptions(shell, page);

    connect(&shell, &shell::ui::EditorShell::languageApplied, this, &AssignmentPage::applyLanguage);
    connect(&shell, &shell::ui::EditorShell::dataBufShown, this, [this] {
        refreshKeys(profile());
        options_->refresh();
    });
    connect(&shell, &shell::ui::EditorShell::pageEntered, this, &AssignmentPage::pageEntered);
    // The first fill repeats what the signal handlers do, so the page is right before any signal
    // arrives.
    applyLanguage();
    refreshKeys(profile());
    options_->refresh();
}

void AssignmentPage::setFireScripts(bool fileFound, const std::vector<KeyCode>& codes) {
    scriptFileFound_ = fileFound;
    scriptCodes_ = codes;
}

// Only the game page shows key mode 2; the office page and every other page show key mode 1.
int AssignmentPage::profile() const { return shell_.currentPage() == shell::ui::PageId::Game ? 2 : 1; }

void AssignmentPage::RefreshProfile1Keys() { refreshKeys(1); }
void AssignmentPage::RefreshProfile2Keys() { refreshKeys(2); }

void AssignmentPage::refreshKeys(int profile) {
    const auto& state = shell_.state();
    const auto slotNames = state.macroSlots().nameList();
    // Slot names are read fresh on each refresh. setFireScripts only stores the script state and
    // relabels nothing until the next refresh.
    const KeyCodeNaming naming{shell_.textLookup(), slotNames, scriptFileFound_, scriptCodes_};
    const auto& codes = state.codes(profile);
    // The code list of the key mode must hold at least nine codes, one per button.
    for (int n = 1; n <= kButtons; ++n)
        labels_[index(n)]->setText(QString::fromStdString(keyCodeName(codes[index(n)], naming)));
}

void AssignmentPage::pageEntered(shell::ui::PageId page) {
    // Entering office refreshes mode 1 and game refreshes mode 2. Any other page leaves the labels
    // as they are, but the options are still shown for it and refreshed.
    if (page == shell::ui::PageId::Office) RefreshProfile1Keys();
    if (page == shell::ui::PageId::Game) RefreshProfile2Keys();
    options_->showForPage(page);
    options_->refresh();
}

void AssignmentPage::applyLanguage() {
    roller_->leave();
    skin::LayoutReader reader(shell_.layoutDocument(), shell_.layoutSection());
    QFont font = shell_.languageFont();
    // A layout size of 0 or below becomes 1, because Qt ignores point sizes that are not positive.
    font.setPointSize(std::max(reader.fontSize('C'), 1));
    const auto c = reader.color("Color_C");
    for (int n = 1; n <= kButtons; ++n) {
        QLabel* picture = pictures_[index(n)];
        skin::SkinLabel* label = labels_[index(n)];
        shell_.pictures().show(picture, QStringLiteral("KeyS_01"));
        label->setFont(font);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, skin::toQColor(c));
        label->setPalette(palette);
        // A button the layout does not enable has no position, so its picture and label are hidden
        // and keep their old place. Otherwise the label takes the picture's geometry, so the two
        // overlap exactly.
        const auto at = reader.enabledPosition("Key" + std::to_string(n));
        if (at) {
            picture->move(at->x, at->y);
            label->setGeometry(picture->geometry());
        }
        picture->setVisible(at.has_value());
        label->setVisible(at.has_value());
    }
    options_->applyLayout();
    // Runs last, after the layout is placed, so that captions made in the previous language are
    // swapped for the new one.
    retranslateLabels();
}

void AssignmentPage::retranslateLabels() {
    const auto& tables = languageTables();
    for (skin::SkinLabel* label : labels_) {
        // Each caption is matched back to its text key through the language tables. A caption that
        // no table knows gives an empty key and is left as it is.
        const std::string key = tables.findTextKey(label->text().toStdString());
        if (!key.empty()) label->setText(shell_.langText(key.c_str()));
    }
}

void AssignmentPage::ButtonTypeCMouseEnter(int n) {
    shell_.pictures().show(pictures_[index(n)], QStringLiteral("KeyS_02"));
    roller_->enter(labels_[index(n)]);
}

void AssignmentPage::ButtonTypeCMouseLeave(int n) {
    shell_.pictures().show(pictures_[index(n)], QStringLiteral("KeyS_01"));
    roller_->leave();
}

void AssignmentPage::ShowPnlMain_OnClick(int n) {
    // The hover state is reset first, so the picture shows its normal image and the roller stops
    // before the menu opens over the label.
    ButtonTypeCMouseLeave(n);
    menu_().openForLabel(labels_[index(n)], profile(), n);
}

}  // namespace kqm::keys::ui
