#pragma once
// The frame of the macro editor's number dialogs (pause and value): one number field that opens at "0"
// and corrects itself on every change by its rule; OK hands the number to the window. The dialogs do not
// block the main window.

#include <string_view>

#include "keys/ui/KeyDialogFrame.h"
#include "text/NumberRules.h"

namespace kqm::macros::ui {

class NumberDialog : public keys::ui::KeyDialogFrame {
    Q_OBJECT
public:
    [[nodiscard]] const text::NumberRule& rule() const { return rule_; }

signals:
    /// OK or Enter with a number in the field. Nothing is sent while the field holds a lone "-": the
    /// dialog stays open then.
    void confirmed(int value);

protected:
    /// `minusAllowed`: the field takes a "-" as its first character.
    NumberDialog(shell::ui::EditorShell& shell, const QString& name, const QString& fieldName, std::string_view title,
                 const text::NumberRule& rule, bool minusAllowed);

    void confirmClicked() override;
    void clearClicked() override;

private:
    text::NumberRule rule_;
};

}  // namespace kqm::macros::ui
