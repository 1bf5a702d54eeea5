/*
 * Keeps at most one of Qt's own translators installed, chosen by window language. apply swaps it
 * when the language changes and reports whether Qt speaks that language; the destructor removes
 * it.
 */
#include "app/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <array>

namespace kqm::app {

namespace {
/// Qt's translation of each window language; English is Qt's own.
constexpr std::array<const char*, 3> kQtLocales{"zh_CN", "zh_TW", ""};
}  // namespace

QtTranslations::~QtTranslations() {
    if (translator_) QCoreApplication::removeTranslator(translator_.get());
}

bool QtTranslations::apply(int language) {
    // The same language again loads nothing; the answer comes from whether a translator is held,
    // English (3) needing none.
    if (language == language_) return translator_ != nullptr || language == 3;
    language_ = language;
    if (translator_) QCoreApplication::removeTranslator(translator_.get());
    translator_.reset();
    const char* locale = language >= 1 && language <= 3 ? kQtLocales[static_cast<std::size_t>(language - 1)] : "";
    if (*locale == '\0') return language == 3;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_") + QLatin1String(locale),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    translator_ = std::move(translator);
    return true;
}

}  // namespace kqm::app
