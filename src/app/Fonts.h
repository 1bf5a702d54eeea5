#pragma once
// The language tables name Windows fonts; on this desktop the CJK and narrow Latin fonts of the system
// stand in for them.

#include <QFont>
#include <QString>

namespace kqm::app {

/// Registers the stand-ins once per process.
void installFontSubstitutes();

/// The font of a language's FontName: that family first, then a CJK face of regular weight. Text that
/// mixes Chinese and Latin letters (macro names, file names) is drawn in one weight: without the second
/// family the toolkit's fallback may take a bold or otherwise heavier CJK face for the Chinese letters.
[[nodiscard]] QFont fontForLanguage(const QString& family);

/// Loads the system's font configuration and font cache on a thread of its own; Qt's font database then
/// finds them ready. Worth it at the start of main(), before the application object connects to the
/// display. Calling it again does nothing.
void startFontConfiguration();
/// Waits until the configuration startFontConfiguration() loads is there (at once when it was not started).
void waitForFontConfiguration();

}  // namespace kqm::app
