/*
 * Builds a label for a code by trying the fixed menu entries first, then dispatching on byte 0 to
 * the keyboard, base macro or fire macro naming. Every path that finds nothing returns empty text
 * rather than failing.
 */
#include "keys/KeyCodeName.h"

#include "keys/BaseMacroCodes.h"
#include "keys/FireMacroCodes.h"
#include "keys/FunctionEntries.h"
#include "keys/Modifiers.h"
#include "keys/UsageNames.h"

namespace kqm::keys {
namespace {

inline constexpr std::string_view kAimKeyTextKey = "Str222";
inline constexpr std::string_view kScriptNamePrefix = "Fire Macro";

// With no text lookup set, every name taken from a language key comes out empty.
std::string lookUp(const KeyCodeNaming& naming, std::string_view key) {
    return naming.text ? naming.text(key) : std::string{};
}

std::string baseMacroName(const KeyCode& code, const KeyCodeNaming& naming) {
    const auto slot = baseMacroSlot(code);
    // A slot beyond the end of macroSlotNames gives empty text instead of an out-of-range read.
    if (!slot || static_cast<std::size_t>(*slot) > naming.macroSlotNames.size()) {
        return {};
    }
    return naming.macroSlotNames[static_cast<std::size_t>(*slot - 1)];
}

std::string fireMacroName(const KeyCode& code, const KeyCodeNaming& naming) {
    if (naming.scriptFileFound) {
        // The last matching slot of the script list names the code.
        std::size_t number = 0;
        // Slot numbers count from 1, so a code found at rows 1 and 4 of the list gives "Fire
        // Macro5".
        for (std::size_t i = 0; i < naming.scriptCodes.size(); ++i) {
            if (naming.scriptCodes[i] == code) {
                number = i + 1;
            }
        }
        return number == 0 ? std::string{} : std::string(kScriptNamePrefix) + std::to_string(number);
    }
    // Without the script file, only the built-in gun codes get a name, and any other 0x0C code
    // gets empty text.
    const GunFireCode* gun = gunFireCodeByCode(code);
    return gun == nullptr ? std::string{} : lookUp(naming, gun->textKey);
}

}  // namespace

std::string keyboardCodeName(std::uint8_t modifierBits, std::uint8_t usage) {
    std::string name = modifierText(modifierBits, true);
    if (usage != 0x00) {
        name += usageName(usage);
    }
    return name;
}

std::string keyCodeName(const KeyCode& code, const KeyCodeNaming& naming) {
    // The fixed table is tried first so that the fire key, which shares type 0x06 with base
    // macros, is named as a function and not as a macro slot.
    if (const FunctionEntry* entry = fixedFunctionEntryByCode(code)) {
        return lookUp(naming, entry->textKey);
    }
    switch (code.type()) {
        case function_type::AimKey: return lookUp(naming, kAimKeyTextKey);  // whatever the AIM level
        case function_type::Keyboard: return keyboardCodeName(code.param1(), code.param2());
        case function_type::MacroToEnd:
        case function_type::MacroWhileHeld: return baseMacroName(code, naming);
        case function_type::FireMacro: return fireMacroName(code, naming);
        default: return {};
    }
}

}  // namespace kqm::keys
