#pragma once
// The configuration image decoded field by field, for people reading a terminal.

#include <ostream>

#include "config/DeviceImage.h"

namespace kqm::cli {

/// Writes the decoded image: section validity and the repairs the editor would make, CPI levels, the
/// lighting fields, the office and game button codes, the rapid-fire key, the fire macros and the macro
/// slot names.
void dumpImage(std::ostream& out, const config::DeviceImage& image);

}  // namespace kqm::cli
