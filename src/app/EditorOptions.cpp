#include "app/EditorOptions.h"

#include <QCommandLineParser>

namespace kqm::app {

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
    parser.addOption(help);
    parser.addOption(engineer);

    EditorOptionsParse parse;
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
    if (parser.isSet(help)) {
        parse.exitCode = 0;
        parse.output = parser.helpText();
        return parse;
    }
    parse.options.engineer = parser.isSet(engineer);
    return parse;
}

}  // namespace kqm::app
