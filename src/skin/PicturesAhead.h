#pragma once
// The first view's large built-in pictures, unpacked on a thread of their own from the very start of the
// program, while its libraries load and the toolkit connects to the display. The window takes them when
// it needs them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "skin/PngDecoder.h"

namespace kqm::skin {

/// Starts decoding the built-in pictures `names`; nothing when a batch was started before.
void decodeAhead(std::vector<std::string> names);
/// The picture `name` (any letter case) of the batch, once decoded; nothing when it is not in the batch,
/// was taken before or could not be decoded. Waits while the batch is still being decoded, only for a
/// picture of the batch.
[[nodiscard]] std::optional<DecodedPicture> takeDecodedAhead(std::string_view name);
/// Waits for the batch and frees what nobody took.
void dropDecodedAhead();

}  // namespace kqm::skin
