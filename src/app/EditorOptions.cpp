/*
 * Turns the editor's own arguments into options or a final answer. parseEditorOptions reads them
 * with QCommandLineParser and returns either options with no exit code, or an exit code with the
 * text to print. languageNamed maps a --language value to a language number. The checks run in a
 * fixed order: malformed options, stray positional arguments, --help, --version, then --language.
 * The first check that applies decides the result.
 */
#include "app/EditorOptions.h"

#include <QCommandLineParser>
#include <array>

#ifndef KQM_VERSION
#error "KQM_VERSION is set by the build (src/app/CMakeLists.txt)"
#endif

namespace kqm::app {

// Folds the value before matching: "zh-TW" becomes "zh_tw" and gives 2, and "EN" gives 3. A value
// of "4", or an empty value, matches no row and gives nullopt.
std::optional<int> languageNamed(const QString& value) {
    struct Name {
        const char* name;
        int language;
    };
    static constexpr std::array<Name, 6> kNames{{{"1", 1}, {"2", 2}, {"3", 3}, {"zh_cn", 1}, {"zh_tw", 2}, {"en", 3}}};
    const QString wanted = value.toLower().replace(QLatin1Char('-'), QLatin1Char('_'));
    for (const auto& [name, language] : kNames) {
        if (wanted == QLatin1String(name)) return language;
    }
    return std::nullopt;
}

EditorOptionsParse parseEditorOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Configuration editor for gaming mice with the KQM2710 controller."));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this text."));
    const QCommandLineOption engineer(
        QStringLiteral("engineer"),
        QStringLiteral("Shows the engineer page's buttons: every parameter in one form, the key test and the raw "
                       "area imports."));
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("Shows the editor's version."));
    const QCommandLineOption language(
        QStringLiteral("language"),
        QStringLiteral("Starts in this language: 1 or zh_CN (simplified Chinese, the default), 2 or zh_TW "
                       "(traditional Chinese), 3 or en (English)."),
        QStringLiteral("language"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(engineer);
    parser.addOption(language);

    EditorOptionsParse parse;
    // parse() is used rather than process(), so the parser neither prints nor exits. An unknown
    // option such as --foo comes back here as usage code 2, with the parser's error and the help
    // text.
    if (!parser.parse(arguments)) {
        parse.exitCode = kUsageExitCode;
        parse.output = parser.errorText() + QStringLiteral("\n\n") + parser.helpText();
        return parse;
    }
    if (!parser.positionalArguments().isEmpty()) {
        parse.exitCode = kUsageExitCode;
        parse.output = QStringLiteral("Unexpected argument '%1'.\n\n").arg(parser.positionalArguments().front()) +
                       parser.helpText();
        return parse;
    }
    // --help is checked before --version and before --language, so "--help --language x" prints
    // the help text with exit code 0.
    if (parser.isSet(help)) {
        parse.exitCode = 0;
        parse.output = parser.helpText();
        return parse;
    }
    if (parser.isSet(version)) {
        parse.exitCode = 0;
        parse.output = QStringLiteral("kqm2710-editor %1\n").arg(QStringLiteral(KQM_VERSION));
        return parse;
    }
    // An unknown language ends the start with code 2 even when --engineer is also given, because
    // engineer is read only after this check.
    if (parser.isSet(language)) {
        parse.options.language = languageNamed(parser.value(language));
        if (!parse.options.language) {
            parse.exitCode = kUsageExitCode;
            parse.output = QStringLiteral("Unknown language '%1': give 1 or zh_CN, 2 or zh_TW, 3 or en.\n\n")
                               .arg(parser.value(language)) +
                           parser.helpText();
            return parse;
        }
    }
    parse.options.engineer = parser.isSet(engineer);
    return parse;
}

}  // namespace kqm::app
