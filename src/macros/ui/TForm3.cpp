#include "macros/ui/TForm3.h"

#include <QLineEdit>
#include <QValidator>

#include "macros/MacroName.h"

namespace kqm::macros::ui {
namespace {

constexpr keys::ui::DialogLayoutKeys kLayout{'L', "MNT", "MNC", "Color_L_MN", "MN_Cfm", "MN_Clear", "MN_Close"};
constexpr keys::ui::DialogTextKeys kTexts{"Str510", "Str511", "Str512"};  // "Macro Name", "OK", "Cancel"

/// The field's length limit counts code units and may cut a character outside the basic plane in half
/// (a paste that runs over, a two-unit character typed into the last free unit); the half goes, so the
/// field only ever holds whole characters.
class WholeCharacters : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override {
        for (qsizetype i = 0; i < input.size();) {
            if (input[i].isHighSurrogate() && i + 1 < input.size() && input[i + 1].isLowSurrogate()) {
                i += 2;
            } else if (input[i].isSurrogate()) {
                input.remove(i, 1);
                if (pos > i) --pos;
            } else {
                ++i;
            }
        }
        return Acceptable;
    }
};

}  // namespace

TForm3::TForm3(shell::ui::EditorShell& shell)
    : KeyDialogFrame(shell, QStringLiteral("TForm3"), QStringLiteral("Edt_MacroName"), kLayout, kTexts, 0,
                     keys::ui::FieldMode::Text) {
    field()->setMaxLength(static_cast<int>(kMacroNameUnits));
    field()->setValidator(new WholeCharacters(field()));
}

void TForm3::confirmClicked() {
    emit confirmed(field()->text());
    accept();
}

void TForm3::clearClicked() { field()->clear(); }

}  // namespace kqm::macros::ui
