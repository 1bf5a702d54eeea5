#pragma once
// The editor's log of every feature report it exchanges with the mouse, for bug reports from owners of
// real mice: QT_LOGGING_RULES="kqm.device.debug=true" kqm2710-editor

#include <QLoggingCategory>

#include "device/MouseLink.h"

namespace kqm::app {

Q_DECLARE_LOGGING_CATEGORY(lcDevice)

/// Logs every report of `link` to the category (which is off unless enabled).
void logReports(device::MouseLink& link);

}  // namespace kqm::app
