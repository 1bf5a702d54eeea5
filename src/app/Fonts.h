#pragma once
// The language tables name Windows fonts; on this desktop the CJK and narrow Latin fonts of the system
// stand in for them.

namespace kqm::app {

/// Registers the stand-ins once per process.
void installFontSubstitutes();

/// Loads the system's font configuration and font cache on a thread of its own; Qt's font database then
/// finds them ready. Worth it at the start of main(), before the application object connects to the
/// display. Calling it again does nothing.
void startFontConfiguration();
/// Waits until the configuration startFontConfiguration() loads is there (at once when it was not started).
void waitForFontConfiguration();

}  // namespace kqm::app
