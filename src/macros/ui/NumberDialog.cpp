#include "macros/ui/NumberDialog.h"

#include <QLineEdit>
#include <QValidator>

namespace kqm::macros::ui {
namespace {

/// Takes digits, and a "-" in front where allowed; any other character is refused, so a typed letter
/// leaves the field as it was. What is left is corrected by the field's rule (empty to "0", out of range
/// to the nearest bound).
class NumberValidator : public QValidator {
public:
    NumberValidator(const text::NumberRule& rule, bool minusAllowed, QObject* parent)
        : QValidator(parent), rule_(rule), minusAllowed_(minusAllowed) {}

    State validate(QString& input, int& pos) const override {
        for (qsizetype i = 0; i < input.size(); ++i) {
            const QChar c = input[i];
            const bool digit = c >= u'0' && c <= u'9';
            const bool minus = minusAllowed_ && i == 0 && c == u'-';
            if (!digit && !minus) return Invalid;
        }
        const QString corrected = QString::fromStdString(text::correctNumber(input.toStdString(), rule_).text);
        if (corrected != input) {
            input = corrected;
            pos = static_cast<int>(corrected.size());
        }
        return Acceptable;
    }

private:
    text::NumberRule rule_;
    bool minusAllowed_;
};

constexpr std::string_view kConfirmText = "Str511";  // "OK"
constexpr std::string_view kClearText = "Str512";    // "Cancel"

constexpr keys::ui::DialogLayoutKeys kLayout{'L', "MNT", "MNC", "Color_L_MN", "MN_Cfm", "MN_Clear", "MN_Close"};

}  // namespace

NumberDialog::NumberDialog(shell::ui::EditorShell& shell, const QString& name, const QString& fieldName,
                           std::string_view title, const text::NumberRule& rule, bool minusAllowed)
    : KeyDialogFrame(shell, name, fieldName, kLayout, keys::ui::DialogTextKeys{title, kConfirmText, kClearText}, 0,
                     keys::ui::FieldMode::Text),
      rule_(rule) {
    setModal(false);
    field()->setValidator(new NumberValidator(rule, minusAllowed, field()));
    field()->setText(QString::fromStdString(text::correctNumber("", rule).text));  // an empty field reads "0"
}

void NumberDialog::confirmClicked() {
    const auto number = text::correctNumber(field()->text().toStdString(), rule_);
    if (!number.value) return;  // a lone "-" is no number yet
    emit confirmed(*number.value);
    accept();
}

void NumberDialog::clearClicked() { field()->clear(); }

}  // namespace kqm::macros::ui
