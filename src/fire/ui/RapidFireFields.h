#pragma once
// The Advanced page's two fields of the rapid-fire key: the fire count (Edt_Repeat1) and the fire
// interval in steps of 8 ms (Edt_DelayTime1). They change the parameter values Apply writes
// (`ParameterTransfer`) and follow every other change of them.

#include <QObject>
#include <functional>

#include "config/Parameters.h"

class QLineEdit;
class QWidget;

namespace kqm::config::ui {
class ParameterTransfer;
}
namespace kqm::shell::ui {
class EditorShell;
}

namespace kqm::fire::ui {

class RapidFireFields : public QObject {
    Q_OBJECT
public:
    RapidFireFields(shell::ui::EditorShell& shell, QWidget* page, config::ui::ParameterTransfer& transfer);

    [[nodiscard]] QLineEdit* countField() const { return count_; }
    [[nodiscard]] QLineEdit* intervalField() const { return interval_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyLanguage();
    void Edt_Repeat1Change(const QString& text);
    /// Leaving the count field: a count of 1 becomes 2.
    void RepeatValue_OnClick();
    void Edt_DelayTime1Change(const QString& text);
    void refresh();
    /// The parameter values changed elsewhere: the fields show them.
    void follow();
    /// Changes the values from a field, which keeps its text as typed.
    void changeFromField(const std::function<void(config::ParameterEdits&)>& edit);

    shell::ui::EditorShell& shell_;
    config::ui::ParameterTransfer& transfer_;
    bool changing_ = false;  ///< a field changes the values
    QLineEdit* count_ = nullptr;
    QLineEdit* interval_ = nullptr;
};

}  // namespace kqm::fire::ui
