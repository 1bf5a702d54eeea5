#pragma once
// The window's status line: one short sentence, in the window's language, of what the editor is doing or
// did (searching for the mouse, read it, wrote it, saved a file, failed and why). It stands where the
// layout puts it (Status_X, Status_Y, Status_W), in the title bar, and follows the language.

#include <QLabel>

#include "shell/ui/EditorShell.h"

namespace kqm::skin {
class LayoutReader;
}

namespace kqm::app {

class StatusLine : public QLabel {
    Q_OBJECT
public:
    StatusLine(const shell::ui::EditorShell& shell, QWidget* parent);
    void say(shell::ui::WindowStatus status, const QString& file = {});
    /// Places it by the current layout and words it anew in the current language.
    void applyLanguage(skin::LayoutReader& layout);
    /// The language key of a status's text.
    [[nodiscard]] static const char* textKey(shell::ui::WindowStatus status);

private:
    /// The whole sentence, even where the line shows it shortened (a long file name).
    [[nodiscard]] QString sentence() const;
    void render();

    const shell::ui::EditorShell& shell_;
    shell::ui::WindowStatus status_ = shell::ui::WindowStatus::Searching;
    QString file_;
};

}  // namespace kqm::app
