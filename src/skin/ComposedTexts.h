#pragma once
// Captions built from texts of the language table.

#include <string>
#include <string_view>

#include "skin/TextLookup.h"

namespace kqm::skin {

/// The engineer page button's caption, the same in every language.
inline constexpr std::string_view kEngineerCaption = "Engineer";

/// A function menu entry: blank, bullet (Str200), blank, the entry's text (" * Left Key").
[[nodiscard]] std::string menuEntryText(const TextLookup& text, std::string_view key);

/// The button label chosen from a menu entry: the entry without its first three characters.
[[nodiscard]] std::string labelOfMenuEntry(std::string_view entry);

/// A mode-switch option label (Str700..Str702) behind five blanks.
[[nodiscard]] std::string modeSwitchOptionText(const TextLookup& text, std::string_view key);

/// A delay option of the macro editor's insert panel (Str414..Str416) behind seven blanks.
[[nodiscard]] std::string insertDelayOptionText(const TextLookup& text, std::string_view key);

/// A delay or release option of the fire macro editor (Str414..Str416, Str436, Str437) behind six blanks.
[[nodiscard]] std::string fireOptionText(const TextLookup& text, std::string_view key);

}  // namespace kqm::skin
