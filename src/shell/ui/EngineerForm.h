#pragma once
// The engineer page's form: every label, edit, list, radio pair and button of the page, made in loops
// from the name patterns of its layout, with its captions from the caption table in one language and
// the lists' fixed items. Each control carries its object name and is kept as a typed pointer
// (`EngineerControls`); the names that come from the caption tables resolve through the registry filled
// as the controls are made. The form knows nothing of the parameters or the page's handlers.

#include <QHash>
#include <QString>
#include <string_view>

#include "shell/EngineerCaptionTable.h"
#include "shell/ui/EngineerControls.h"
#include "text/NumberRules.h"

namespace kqm::shell::ui {

class EngineerForm {
public:
    /// Makes every control of the page on `page`, in the desktop's own sans font, captioned in `language`.
    EngineerForm(QWidget* page, CaptionLanguage language);
    EngineerForm(const EngineerForm&) = delete;
    EngineerForm& operator=(const EngineerForm&) = delete;

    [[nodiscard]] const EngineerControls& controls() const { return c_; }
    /// The text of a caption row in the form's language.
    [[nodiscard]] QString caption(int code) const;
    /// A control by the object name a caption table gives; a name no control has is a fault of the table.
    [[nodiscard]] QWidget* registered(std::string_view objectName) const;
    /// Every control made, by object name.
    [[nodiscard]] const QHash<QString, QWidget*>& registry() const { return registry_; }

    /// The fixed lists' items and the form as it stands before the first image is shown. Run once the
    /// page's handlers are connected: they follow these choices as they would a click.
    void setStartState();

private:
    template <class W>
    W* make(QWidget* parent, const QString& objectName);
    QLabel* label(QWidget* parent, const QString& objectName, const QString& text = {});
    QComboBox* combo(QWidget* parent, const QString& objectName);
    RadioPair radioGroup(QWidget* parent, const char* group, const char* first, const char* second);
    QLineEdit* numberEdit(QWidget* parent, const QString& name, const text::NumberRule& rule);

    void buildOperatorTab(QWidget* tab);
    void buildEngineerTab(QWidget* tab);
    void buildButtonRows(QWidget* bottom);
    void applyCaptions();

    CaptionLanguage language_;
    EngineerControls c_;
    QHash<QString, QWidget*> registry_;
};

}  // namespace kqm::shell::ui
