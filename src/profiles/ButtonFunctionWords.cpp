#include "profiles/ButtonFunctionWords.h"

#include <algorithm>
#include <cctype>

#include "keys/FunctionEntries.h"
#include "keys/KeyCodeName.h"
#include "keys/Modifiers.h"
#include "keys/UsageNames.h"

namespace kqm::profiles {

namespace {

constexpr std::string_view kControlPrefix = "Key_";

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::optional<keys::KeyCode> entryCode(const keys::FunctionEntry& entry, std::uint8_t aimLevel) {
    return keys::keyCodeForEntry(entry.tag, aimLevel);
}

std::optional<keys::KeyCode> fixedFunction(std::string_view text, const skin::TextLookup& english,
                                           std::uint8_t aimLevel) {
    const auto entries = keys::functionEntries();
    for (const auto& entry : entries) {
        if (sameIgnoringCase(text, entryWord(entry.control))) return entryCode(entry, aimLevel);
    }
    if (!english) return std::nullopt;
    const keys::FunctionEntry* named = nullptr;
    int matches = 0;
    for (const auto& entry : entries) {
        if (sameIgnoringCase(text, english(entry.textKey))) {
            named = &entry;
            ++matches;
        }
    }
    if (matches != 1) return std::nullopt;  // no such name, or one two entries share
    return entryCode(*named, aimLevel);
}

/// "Ctrl+Shift+A": modifier words with '+', then a key's name (or nothing).
std::optional<keys::KeyCode> keyboardCombination(std::string_view text) {
    std::uint8_t modifiers = 0;
    bool peeled = true;
    while (peeled) {
        peeled = false;
        for (const auto& modifier : keys::kModifiers) {
            const std::string prefix = std::string(modifier.word) + "+";
            if (text.size() >= prefix.size() && sameIgnoringCase(text.substr(0, prefix.size()), prefix) &&
                (modifiers & modifier.bit) == 0) {
                modifiers = static_cast<std::uint8_t>(modifiers | modifier.bit);
                text.remove_prefix(prefix.size());
                peeled = true;
            }
        }
    }
    if (text.empty()) {
        if (modifiers == 0) return std::nullopt;
        return keys::KeyCode(keys::function_type::Keyboard, modifiers, 0);
    }
    for (unsigned usage = 1; usage <= 0xFF; ++usage) {
        const auto name = keys::usageName(static_cast<std::uint8_t>(usage));
        if (!name.empty() && sameIgnoringCase(text, name))
            return keys::KeyCode(keys::function_type::Keyboard, modifiers, static_cast<std::uint8_t>(usage));
    }
    return std::nullopt;
}

}  // namespace

std::string entryWord(std::string_view control) {
    if (control.substr(0, kControlPrefix.size()) == kControlPrefix) control.remove_prefix(kControlPrefix.size());
    std::string word(control);
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return word;
}

std::optional<keys::KeyCode> parseButtonFunction(std::string_view text, const skin::TextLookup& english,
                                                 std::uint8_t aimLevel) {
    if (text.empty()) return std::nullopt;
    if (const auto parsed = keys::KeyCode::fromText(text); parsed.ok()) return parsed.code;
    if (const auto fixed = fixedFunction(text, english, aimLevel)) return fixed;
    return keyboardCombination(text);
}

std::string buttonFunctionWord(const keys::KeyCode& code, const skin::TextLookup& english, std::uint8_t aimLevel) {
    std::string word;
    if (const auto* entry = keys::fixedFunctionEntryByCode(code)) {
        word = entryWord(entry->control);
    } else if (code.type() == keys::function_type::AimKey) {
        word = entryWord(keys::functionEntryByTag(keys::kAimKeyTag)->control);
    } else if (code.type() == keys::function_type::Keyboard) {
        word = keys::keyboardCodeName(code.param1(), code.param2());
    }
    // Only a word that reads back as this very code stands for it (two keys may share a name).
    if (!word.empty() && parseButtonFunction(word, english, aimLevel) == code) return word;
    return code.text();
}

}  // namespace kqm::profiles
