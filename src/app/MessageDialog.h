#pragma once
// The editor's own message box: the skin's dialog background with the title in its top band, the text in
// the language's font (selectable, so that a command or a path can be copied) and one OK button.

#include <QDialog>
#include <QFont>
#include <QString>
#include <QStringList>

namespace kqm::skin {
class SkinPictures;
}

namespace kqm::app {

class MessageDialog : public QDialog {
    Q_OBJECT
public:
    /// Lines of `text` that start with two blanks are commands: each is shown on a line of its own, never
    /// broken, without the blanks (the dialog grows wider for them).
    MessageDialog(const skin::SkinPictures& pictures, const QString& title, const QString& text, const QString& okText,
                  const QFont& font, QWidget* parent);
    /// The rich text shown for `text` when it holds commands, else `text` itself.
    [[nodiscard]] static QString shownText(const QString& text);
    /// The commands of `text`, without their blanks.
    [[nodiscard]] static QStringList commandLines(const QString& text);
    /// The height of the picture's top band, where the title stands.
    static constexpr int kTitleBand = 44;
};

}  // namespace kqm::app
