#pragma once
// Writes a language layout as configuration text: section [org<n>], every layout key in table order,
// CR LF line ends, comment lines for the groups.

#include <string>

#include "LayoutPlan.h"

namespace skingen {

/// The text of the layout of language 1..3. Throws when the plan lacks a key of the layout.
[[nodiscard]] std::string layoutText(int language, const LayoutValues& layout);

}  // namespace skingen
