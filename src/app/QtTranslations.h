#pragma once
// Qt's own texts (file dialogs, standard buttons, the colour dialog) in the window's language, from Qt's
// translations installed on the system.

#include <QTranslator>
#include <memory>

namespace kqm::app {

class QtTranslations {
public:
    QtTranslations() = default;
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;
    ~QtTranslations();

    /// Qt's texts in `language` (1 simplified Chinese, 2 traditional Chinese, 3 English); false when the
    /// system has no translation for it (Qt then speaks English).
    bool apply(int language);

private:
    std::unique_ptr<QTranslator> translator_;
    int language_ = 0;
};

}  // namespace kqm::app
