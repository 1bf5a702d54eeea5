/*
 * Works out the locale name KConfig picks localised entries by, from environment variables read
 * through the given lookup, and tests entry tags against it.
 */
#include "desktop/KConfigLocale.h"

#include <initializer_list>

namespace kqm::desktop {

namespace {

/// "de_DE.UTF-8@euro" → "de_DE"; "C", "C.UTF-8" and "POSIX" → "C".
std::string localeName(std::string_view text) {
    // With no '.' or '@', npos keeps the whole text, so "de" stays "de".
    text = text.substr(0, text.find_first_of(".@"));
    if (text.empty() || text == "C" || text == "POSIX") return "C";
    return std::string(text);
}

std::string_view firstSet(const std::function<const char*(const char*)>& variable,
                          std::initializer_list<const char*> names) {
    for (const char* name : names) {
        const char* value = variable(name);
        if (value && *value) return value;
    }
    return {};
}

}  // namespace

// A name without "_" is its own language, as with "C" and "de".
KConfigLocale::KConfigLocale(std::string name) : name_(std::move(name)), language_(name_.substr(0, name_.find('_'))) {}

KConfigLocale KConfigLocale::fromEnvironment(const std::function<const char*(const char*)>& variable) {
    const std::string messages = localeName(firstSet(variable, {"LC_ALL", "LC_MESSAGES", "LANG"}));
    if (messages == "C") return KConfigLocale("C");
    const std::string_view languages = firstSet(variable, {"LANGUAGE"});
    // Only the first LANGUAGE entry counts, and it is cut the same way: "de_AT.UTF-8:fr" gives
    // "de_AT".
    if (!languages.empty()) return KConfigLocale(localeName(languages.substr(0, languages.find(':'))));
    return KConfigLocale(messages);
}

bool KConfigLocale::reads(std::string_view tag) const {
    // An empty tag, as in "Key[]=", is read under every locale.
    if (tag.empty() || tag == name_ || tag == language_) return true;
    return tag.front() == 'C' && name_ == "en_US";
}

}  // namespace kqm::desktop
