/*
 * Builds the key combination dialog on the shared key dialog frame. Four modifier check boxes are
 * placed from the layout, and their toggles and the key presses all feed the TForm2State held in
 * dialog_. After each change, refresh rewrites the key field from that state. Confirm emits the
 * state's name and code and closes the dialog; Clear unchecks the boxes and resets the state.
 */
#include "keys/ui/TForm2.h"

#include <QCheckBox>
#include <QLineEdit>

#include "keys/ui/VirtualKeys.h"
#include "skin/LayoutReader.h"

namespace kqm::keys::ui {
namespace {

constexpr DialogLayoutKeys kLayout{'K', "AKT", "AKC", "Color_K_AK", "AK_Cfm", "AK_Clear", "AK_Close"};
constexpr DialogTextKeys kTexts{TForm2StateTexts::title, TForm2StateTexts::confirm, TForm2StateTexts::clear};

struct ModifierBox {
    Modifier modifier;
    const char* name;       ///< "CB_Ctrl"
    std::string_view stem;  ///< layout position "MK_C"
};
constexpr std::array<ModifierBox, 4> kBoxes{{
    {Modifier::Ctrl, "CB_Ctrl", "MK_C"},
    {Modifier::Shift, "CB_Shift", "MK_S"},
    {Modifier::Alt, "CB_Alt", "MK_A"},
    {Modifier::Win, "CB_Win", "MK_W"},
}};

}  // namespace

TForm2::TForm2(shell::ui::EditorShell& shell)
    : KeyDialogFrame(shell, QStringLiteral("TForm2"), QStringLiteral("Edt_Assembly"), kLayout, kTexts, 40) {
    skin::LayoutReader reader(shell.layoutDocument(), shell.layoutSection());
    QFont font = shell.languageFont();
    // QFont accepts only point sizes above zero, so a layout text size of 0 or less becomes 1.
    font.setPointSize(std::max(textSize(), 1));
    for (std::size_t i = 0; i < kBoxes.size(); ++i) {
        const auto& spec = kBoxes[i];
        const auto word = modifierInfo(spec.modifier).word;
        auto* box = new QCheckBox(QString::fromLatin1(word.data(), static_cast<qsizetype>(word.size())), this);
        box->setObjectName(QLatin1String(spec.name));
        box->setFocusPolicy(Qt::TabFocus);  // Tab reaches it once a key is chosen, Space sets it
        box->setFont(font);
        box->setStyleSheet(QStringLiteral("QCheckBox { color: %1; spacing: 6px; }"
                                          "QCheckBox::indicator { width: 18px; height: 18px; }"
                                          "QCheckBox::indicator:unchecked { image: url(:/skin/CbS_D.png); }"
                                          "QCheckBox::indicator:checked { image: url(:/skin/CbS_E.png); }")
                               .arg(textColor().name()));
        const auto at = reader.position(spec.stem);
        box->move(at.x, at.y);
        box->adjustSize();
        // Each toggle pushes its modifier into dialog_ first, so the refresh that follows reads a
        // field text that already includes the box just changed.
        connect(box, &QCheckBox::toggled, this, [this, box, modifier = spec.modifier](bool checked) {
            dialog_.setModifierChecked(modifier, checked);
            refresh();
            if (!box->hasFocus()) returnFocus();  // a click; Space on a box keeps the keyboard where it is
        });
        boxes_[i] = box;
    }
}

bool TForm2::keyPressed(const QKeyEvent& event) {
    // The frame learns whether the state captured the press, and the field is redrawn whether or
    // not it did.
    const bool taken = dialog_.keyPressed(virtualKeyOf(event), heldModifiersOf(event)) == KeyCapture::Captured;
    refresh();
    return taken;
}

void TForm2::confirmClicked() {
    const auto result = dialog_.confirm();
    emit confirmed(QString::fromStdString(result.name), result.code);
    accept();
}

void TForm2::clearClicked() {
    for (QCheckBox* box : boxes_) {
        // Blocking the signals keeps the toggled handler from running for each box, so the state
        // is cleared once below and focus is not moved by the unchecking.
        const QSignalBlocker blocker(box);
        box->setChecked(false);
    }
    dialog_.clear();
    refresh();
}

void TForm2::refresh() { showKeyText(dialog_.keyFieldText()); }

}  // namespace kqm::keys::ui
