#pragma once
// GNOME's mouse settings in GSettings, schema org.gnome.desktop.peripherals.mouse:
//   speed          pointer speed, libinput's -1..1 (default 0)
//   accel-profile  "default", "flat" or "adaptive"; flat is acceleration off
//   double-click   double-click time, ms
// GSettings tells the running desktop of a change itself. GNOME has no setting for wheel lines nor for
// one-screen scrolling: that row is unavailable. The store is the one GSettings is set up with
// (dconf in a session; GSETTINGS_BACKEND=keyfile or memory select others).

#include <memory>

#include "desktop/DesktopBackend.h"

namespace kqm::desktop {

inline constexpr const char* kGnomeMouseSchema = "org.gnome.desktop.peripherals.mouse";

/// The GSettings backend when this build has GIO; otherwise every setting is unavailable (NotBuiltIn).
[[nodiscard]] std::unique_ptr<DesktopBackend> makeGSettingsBackend();

}  // namespace kqm::desktop
