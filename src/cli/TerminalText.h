#pragma once
// Text that came from a device or the system (a product string, a node's path, a macro's name), made
// safe to print on a terminal: nothing in it can move the cursor, change colours or reorder the line.

#include <string>
#include <string_view>

namespace kqm::cli {

/// `text` with C-style escapes for what a terminal would obey or cannot show: control bytes (\e, \n,
/// \t, ... or \xNN), a backslash (\\), each byte that is not well-formed UTF-8 (\xNN), and the bytes
/// of C1 controls and of the marks that reorder text (\xNN each). Printable UTF-8 stays as it is.
[[nodiscard]] std::string terminalText(std::string_view text);

}  // namespace kqm::cli
