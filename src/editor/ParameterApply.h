#pragma once
// The two halves of the parameter path that the window and the tool share. A read shows the parameters
// DataBuf holds and takes the AIM level from the AIM key codes; an Apply carries the parameter values the
// person may have changed back into DataBuf, gives every AIM key button the AIM level and folds everything
// into the 2048-byte image. The window's Apply and `kqm2710ctl set` both go through `applyParameters`, so
// the same changes write the same bytes. Plain C++.

#include "config/Parameters.h"
#include "editor/EditorState.h"

namespace kqm::editor {

/// What a read shows: the parameters decoded from DataBuf. The AIM level becomes the middle byte of the last
/// AIM key code, office buttons first, so a game button's code wins; without an AIM key it stays as it was.
[[nodiscard]] config::Parameters readParameters(EditorState& state);

/// Gives every AIM key button of both key modes the code 0x0A, AIM level, 0x00, in the code lists and in
/// DataBuf.
void rewriteAimKeys(EditorState& state);

/// A whole Apply, from the parameter values (`state.parameters`) to the image: the values are written
/// into DataBuf (an absent value keeps its bytes; a level value or colour without a choice, as an unused
/// level is shown, is written as 0xFF; the lamp's mode bits and every complement byte follow the values),
/// every AIM key button takes the AIM level, and DataBuf with fresh checksums and the macro, fire macro and
/// reserved copies are folded into the image, ready to be written.
void applyParameters(EditorState& state);

}  // namespace kqm::editor
