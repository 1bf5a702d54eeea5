#pragma once
// A skinned button of the macro page: a picture (Img_<stem>) with a caption label over it (Btn_<stem>).
// The picture follows the pointer: "<family>_01" at rest, "_02" under the pointer, "_03" once pressed.

#include <QObject>
#include <QPoint>
#include <QString>

#include "macros/ui/MacroStyle.h"

class QLabel;

namespace kqm::skin {
class SkinPictures;
class SkinLabel;
}  // namespace kqm::skin

namespace kqm::macros::ui {

class PictureButton : public QObject {
    Q_OBJECT
public:
    /// `family` is "MacroS" or "MacroBtnS".
    PictureButton(const QString& stem, QString family, const skin::SkinPictures& pictures, QWidget* parent);

    void place(QPoint at, const MacroStyle& style);
    void setCaption(const QString& caption);
    [[nodiscard]] QString caption() const;
    /// A disabled button ignores the pointer and shows its caption grey.
    void setEnabled(bool enabled);
    void setVisible(bool visible);
    /// Shows the resting picture again (after a command that the press started has run).
    void rest();
    [[nodiscard]] skin::SkinLabel* label() const { return label_; }

signals:
    void clicked();
    /// The pointer entered (true) or left (false) the button.
    void hovered(bool inside);

private:
    void show(const char* suffix);

    const skin::SkinPictures& pictures_;
    QString family_;
    QLabel* picture_ = nullptr;
    skin::SkinLabel* label_ = nullptr;
};

}  // namespace kqm::macros::ui
