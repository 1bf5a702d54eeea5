#pragma once

#include <QString>

#include "device/HidTransport.h"

class QApplication;

namespace kqm::app {

/// Runs the editor over `transport` until its window closes: one copy of `program` per user, a second
/// start raises the first window.
int runEditor(QApplication& application, device::HidTransport& transport, const QString& program);

}  // namespace kqm::app
