#pragma once
// The editor's command line. Qt's own options (-platform, -style, ...) are taken by QApplication before
// these are read; the editor itself knows --engineer, which shows the engineer page's buttons,
// --language, --version and --help. Anything else is refused with the usage text.

#include <QString>
#include <QStringList>
#include <optional>

namespace kqm::app {

struct EditorOptions {
    bool engineer = false;        ///< the command rows offer the engineer page
    std::optional<int> language;  ///< --language: the window's first language (1..3) instead of 1
};

/// The window language a --language value names: 1, 2, 3, or the locale names zh_CN, zh_TW, en
/// (also with '-', any letter case); nullopt for anything else.
[[nodiscard]] std::optional<int> languageNamed(const QString& value);

struct [[nodiscard]] EditorOptionsParse {
    EditorOptions options;
    /// Set: the editor does not start, it prints `output` and ends with this code (0 after --help, 2 for
    /// a command line it does not understand).
    std::optional<int> exitCode;
    QString output;
};

/// The exit code of a command line the editor does not understand.
inline constexpr int kUsageExitCode = 2;

/// Reads the arguments left after QApplication took its own (the program name first).
[[nodiscard]] EditorOptionsParse parseEditorOptions(const QStringList& arguments);

}  // namespace kqm::app
