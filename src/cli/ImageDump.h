#pragma once
// The configuration image decoded field by field, for people reading a terminal.

#include <ostream>
#include <span>

#include "config/DeviceImage.h"
#include "keys/KeyCode.h"
#include "skin/TextLookup.h"

namespace kqm::cli {

/// What button names are made of: the language's texts and the fire macro script list.
struct DumpNaming {
    skin::TextLookup text;
    bool scriptFileFound = false;
    std::span<const keys::KeyCode> scriptCodes;
};

/// Writes the decoded image: section validity and the repairs the editor would make, CPI levels, the
/// lighting fields, the office and game button codes with their names, the rapid-fire key, the fire macros and the
/// macro slot names.
void dumpImage(std::ostream& out, const config::DeviceImage& image, const DumpNaming& naming);

}  // namespace kqm::cli
