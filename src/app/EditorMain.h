#pragma once

#include <QString>

#include "device/HidTransport.h"

class QApplication;

namespace kqm::app {

/// Loads the system's font configuration on another core while the libraries start and the application
/// object connects to the display: the window's first caption needs it. Make it first thing in main(),
/// before the application object; when it ends, it waits for that work (after --help, say). Only the font
/// library's own work is done there: Qt may not be used on another thread before the application object
/// exists.
class EarlyStart {
public:
    EarlyStart();
    ~EarlyStart();
    EarlyStart(const EarlyStart&) = delete;
    EarlyStart& operator=(const EarlyStart&) = delete;
};

/// Runs the editor over `transport` until its window closes: one copy of `program` per user, a second
/// start raises the first window. Reads the command line first (see EditorOptions.h); a command line it
/// does not understand ends it with the usage text and exit code 2.
int runEditor(QApplication& application, device::HidTransport& transport, const QString& program);

}  // namespace kqm::app
