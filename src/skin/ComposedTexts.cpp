/*
 * Builds captions from language-table texts found through a TextLookup, by adding leading blanks
 * or a bullet. It also strips a menu entry's prefix again by counting whole UTF-8 characters.
 */
#include "skin/ComposedTexts.h"

#include "skin/CaptionRoll.h"

namespace kqm::skin {

namespace {
std::string behindBlanks(std::size_t blanks, const TextLookup& text, std::string_view key) {
    return std::string(blanks, ' ') + text(key);
}
}  // namespace

std::string menuEntryText(const TextLookup& text, std::string_view key) {
    return " " + text("Str200") + " " + text(key);
}

std::string labelOfMenuEntry(std::string_view entry) {
    // Three whole characters are dropped, so a multi-byte bullet goes at once; an entry of three
    // characters or fewer yields an empty label.
    for (int i = 0; i < 3 && !entry.empty(); ++i) entry.remove_prefix(firstCharacterLength(entry));
    return std::string(entry);
}

std::string modeSwitchOptionText(const TextLookup& text, std::string_view key) { return behindBlanks(5, text, key); }

std::string insertDelayOptionText(const TextLookup& text, std::string_view key) { return behindBlanks(7, text, key); }

std::string fireOptionText(const TextLookup& text, std::string_view key) { return behindBlanks(6, text, key); }

}  // namespace kqm::skin
