/*
 * Rolls a caption one UTF-8 character per tick: the first whole character is cut off and appended
 * at the end. Only on the first tick are four blanks put between the two pieces, and the gap then
 * travels with the caption.
 */
#include "skin/CaptionRoll.h"

namespace kqm::skin {

namespace {
constexpr int kCounterWrap = 20;  // past this the counter restarts at 2, so the gap is inserted only once
constexpr std::string_view kGap = "    ";

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

std::size_t firstCharacterLength(std::string_view text) {
    if (text.empty()) return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 1;
    // 0xF0..0xF4 gives four bytes, any other byte from 0xE0 up three, 0xC2..0xDF two, and every
    // other byte one.
    if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    } else if (lead >= 0xE0) {
        length = 3;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    }
    // A sequence cut short by the end of the text, or missing a continuation byte, counts as one
    // byte, so a roll always moves at least one byte.
    if (length > text.size()) return 1;
    for (std::size_t i = 1; i < length; ++i) {
        if (!isContinuation(text[i])) return 1;
    }
    return length;
}

std::string_view CaptionRoll::tick() {
    ++counter_;
    if (counter_ > kCounterWrap) counter_ = 2;
    const std::size_t first = firstCharacterLength(caption_);
    // An empty caption is returned unchanged.
    if (first == 0) return caption_;
    std::string rolled = caption_.substr(first);
    // counter_ is 1 only on the first tick, because it wraps to 2. So "AB" becomes "B    A", then
    // "    AB".
    if (counter_ == 1) rolled += kGap;
    rolled += caption_.substr(0, first);
    caption_ = std::move(rolled);
    return caption_;
}

}  // namespace kqm::skin
