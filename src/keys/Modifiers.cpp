/*
 * Writes the words of the set bits in the order of kModifiers.
 */
#include "keys/Modifiers.h"

namespace kqm::keys {

std::string modifierText(std::uint8_t bits, bool trailingSeparator) {
    std::string text;
    for (const auto& info : kModifiers) {
        if ((bits & info.bit) == 0) {
            continue;
        }
        // Without trailing, '+' goes only between words, so bits 0x05 give "Ctrl+Alt"; with
        // trailing they give "Ctrl+Alt+".
        if (!text.empty() && !trailingSeparator) {
            text += '+';
        }
        text += info.word;
        if (trailingSeparator) {
            text += '+';
        }
    }
    return text;
}

}  // namespace kqm::keys
