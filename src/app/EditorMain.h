#pragma once

#include <QString>

#include "device/HidTransport.h"

class QApplication;

namespace kqm::app {

/// Begins what the window needs first on other cores while the libraries start and the application
/// object connects to the display: the font configuration and the large pictures of the first view. Make
/// it first thing in main(), before the application object. When it ends, after the application object,
/// it waits for that work and frees what no window took (after --help, say).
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
