#pragma once
// The language tables name Windows fonts; on this desktop the CJK and narrow Latin fonts of the system
// stand in for them.

namespace kqm::app {

/// Registers the stand-ins once per process.
void installFontSubstitutes();

}  // namespace kqm::app
