#pragma once
// The Advanced page's two fields of the rapid-fire key: the fire count (Edt_Repeat1) and the fire
// interval in steps of 8 ms (Edt_DelayTime1). The engineer page's count list and interval edit hold the
// values Apply writes; the fields set them and follow them.

#include <QObject>

class QComboBox;
class QLineEdit;
class QWidget;

namespace kqm::config::ui {
class ParameterTransfer;
}
namespace kqm::skin {
class EditorShell;
}

namespace kqm::fire::ui {

class RapidFireFields : public QObject {
    Q_OBJECT
public:
    /// `fireCount` is cb_FireCount (items "2" .. "127"), `fireTime` edt_FireTime.
    RapidFireFields(skin::EditorShell& shell, QWidget* page, QComboBox* fireCount, QLineEdit* fireTime,
                    const config::ui::ParameterTransfer& transfer);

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

    skin::EditorShell& shell_;
    QComboBox* fireCount_;
    QLineEdit* fireTime_;
    QLineEdit* count_ = nullptr;
    QLineEdit* interval_ = nullptr;
};

}  // namespace kqm::fire::ui
