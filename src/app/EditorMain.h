#pragma once

#include <QString>

#include "device/HidTransport.h"

class QApplication;

namespace kqm::app {

/// Runs the editor over `transport` until its window closes: one copy of `program` per user, a second
/// start raises the first window. Reads the command line first (see EditorOptions.h); a command line it
/// does not understand ends it with the usage text and exit code 2.
int runEditor(QApplication& application, device::HidTransport& transport, const QString& program);

}  // namespace kqm::app
