#pragma once
// The user's session bus through GIO, only when one runs: GIO would otherwise try to start a bus of its
// own (dbus-launch) for a program that only wants to know whether a desktop listens.

#include <gio/gio.h>

#include <string>

#include "desktop/GioHandles.h"

namespace kqm::desktop {

/// The connection, or null with the reason in `why`.
[[nodiscard]] GObjectPtr<GDBusConnection> openSessionBus(std::string& why);

}  // namespace kqm::desktop
