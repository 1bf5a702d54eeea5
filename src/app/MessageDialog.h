#pragma once
// The editor's own message box: the skin's dialog background, the text in the language's font and one
// OK button.

#include <QDialog>
#include <QFont>
#include <QString>

namespace kqm::skin {
class SkinPictures;
}

namespace kqm::app {

class MessageDialog : public QDialog {
    Q_OBJECT
public:
    MessageDialog(const skin::SkinPictures& pictures, const QString& text, const QString& okText, const QFont& font,
                  QWidget* parent);
};

}  // namespace kqm::app
