#pragma once
// The configuration text of the general configuration "ORG" and the layouts "ORG1".."ORG3": plain 8-bit
// text in lines. ";" starts a comment line, "[name]" opens a section, "key=value" is an entry; all other
// lines (the separator lines of "/" and "*") are ignored. Bytes other than ASCII are kept as they are.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "skin/IniDocument.h"

namespace kqm::skin {

/// Parses configuration text. Lines end in CR LF; a lone CR or LF also ends a line. Any bytes are accepted.
[[nodiscard]] IniDocument parseConfigText(std::span<const std::uint8_t> bytes);
[[nodiscard]] IniDocument parseConfigText(std::string_view text);

/// The built-in configuration resource of that name ("ORG", "ORG1", ...), or nothing when there is none.
/// Parsed on the first call for that name, from any thread.
[[nodiscard]] std::optional<IniDocument> builtInConfig(std::string_view resourceName);

}  // namespace kqm::skin
