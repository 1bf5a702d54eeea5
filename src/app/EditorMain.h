#pragma once

#include <QString>
#include <future>
#include <optional>

#include "device/HidTransport.h"

class QApplication;

namespace kqm::app {

/// Begins, on other cores, what the window needs first while the libraries start and the application
/// object connects to the display: the system's font configuration, the skin's built-in tables (texts,
/// layouts) and the first view's large pictures. Make it first thing in main(), before the application
/// object; when it ends, it waits for that work (after --help, say). Only work without Qt is done there:
/// Qt may not be used on another thread before the application object exists.
class EarlyStart {
public:
    EarlyStart();
    ~EarlyStart();
    EarlyStart(const EarlyStart&) = delete;
    EarlyStart& operator=(const EarlyStart&) = delete;

private:
    std::future<void> tables_;
};

/// --version and --help are answered before the application object connects to a display, so that they
/// work anywhere (a terminal over ssh, a package check): their exit code, or nothing to go on with the
/// window.
[[nodiscard]] std::optional<int> answerWithoutWindow(int argc, char** argv);

/// Runs the editor over `transport` until its window closes: one copy of `program` per user, a second
/// start raises the first window. Reads the command line first (see EditorOptions.h); a command line it
/// does not understand ends it with the usage text and exit code 2.
int runEditor(QApplication& application, device::HidTransport& transport, const QString& program);

}  // namespace kqm::app
