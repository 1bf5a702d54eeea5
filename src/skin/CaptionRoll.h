#pragma once
// The rolling text of a hovered button label: each tick moves the first character to the end, so the
// caption scrolls left one character at a time, with four blanks between its end and its start.

#include <string>
#include <string_view>

namespace kqm::skin {

class CaptionRoll {
public:
    /// Starts rolling `caption` (UTF-8) from its beginning.
    explicit CaptionRoll(std::string caption) : caption_(std::move(caption)) {}

    /// One tick of the rolling timer: returns the caption to show now.
    std::string_view tick();

    [[nodiscard]] std::string_view caption() const { return caption_; }

private:
    std::string caption_;
    int counter_ = 0;
};

/// Byte length of the UTF-8 character that starts `text` (1 for a stray byte, 0 for empty text).
[[nodiscard]] std::size_t firstCharacterLength(std::string_view text);

}  // namespace kqm::skin
