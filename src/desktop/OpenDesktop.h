#pragma once
// Finding the session's desktop and opening the backend of its settings store: what the window and
// the command line call once.
//
//   const auto facts = desktop::probeSession();
//   const auto choice = desktop::chooseDesktop(facts, override);   // override from --desktop, if any
//   auto backend = desktop::openDesktopBackend(choice.kind, facts);
//   desktop::DesktopMouseSettings page(*backend);

#include <memory>

#include "desktop/DesktopBackend.h"
#include "desktop/SessionChooser.h"

namespace kqm::desktop {

/// What this session shows: XDG_CURRENT_DESKTOP, DISPLAY, XDG_SESSION_TYPE / WAYLAND_DISPLAY, the
/// configuration folder and the names on the session bus.
[[nodiscard]] SessionFacts probeSession();

/// The backend of `kind`. A kind this build has no support for, and DesktopKind::None, give a backend
/// whose every setting is unavailable with the reason.
[[nodiscard]] std::unique_ptr<DesktopBackend> openDesktopBackend(DesktopKind kind, const SessionFacts& facts);

}  // namespace kqm::desktop
