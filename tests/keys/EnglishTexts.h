/*
 * Supplies one fixed table from language keys to English strings and turns any such table into a
 * skin::TextLookup for the naming tests. The lookup keeps a reference to the table rather than a
 * copy of it. So the table must outlive the lookup, and any later edit to the table shows in the
 * next lookup.
 */
#pragma once
// English texts of the language keys the button names use, as a text lookup for the tests.

#include <map>
#include <string>
#include <string_view>

#include "skin/TextLookup.h"

namespace kqm::keys::test {

inline const std::map<std::string, std::string, std::less<>>& englishTexts() {
    // Built once, on the first call, as a function-local static. std::less<> makes the comparator
    // transparent, so find can take a string_view key without first building a std::string.
    static const std::map<std::string, std::string, std::less<>> texts{
        {"Str210", "Left Key"},       {"Str211", "Right Key"},     {"Str212", "Middle Key"},
        {"Str213", "Back"},           {"Str214", "Forward"},       {"Str220", "Fire Key"},
        {"Str221", "LED Switch"},     {"Str222", "AIM Key"},       {"Str223", "Gun Key Fn"},
        {"Str224", "Key Off"},        {"Str225", "KB Switch Key"}, {"Str226", "LED Switch Key"},
        {"Str231", "CPI Loop"},       {"Str232", "CPI +"},         {"Str233", "CPI -"},
        {"Str240", "My Computer"},    {"Str241", "Calculator"},    {"Str242", "E-Mail"},
        {"Str243", "Desktop"},        {"Str250", "Play/Pause"},    {"Str251", "Stop"},
        {"Str252", "Previous Track"}, {"Str253", "Next Track"},    {"Str254", "Volume +"},
        {"Str255", "Volume -"},       {"Str256", "Mute"},          {"Str260", "Home"},
        {"Str261", "Search"},         {"Str262", "WWW Back"},      {"Str263", "WWW Forward"},
        {"Str264", "Stop"},           {"Str265", "Refresh"},       {"Str266", "Favorites"},
        {"Str600", "AKM Fire"},       {"Str601", "M16 Fire"},      {"Str602", "M4 Fire"},
        {"Str603", "UMP9 Fire"},      {"Str604", "SCAR-L Fire"},   {"Str605", "TOMPSON Fire"},
        {"Str606", "UZI Fire"},
    };
    return texts;
}

inline skin::TextLookup lookupIn(const std::map<std::string, std::string, std::less<>>& texts) {
    return [&texts](std::string_view key) {
        const auto it = texts.find(key);
        // An absent key gives an empty string instead of failing, which lets tests pass partial
        // tables.
        return it == texts.end() ? std::string{} : it->second;
    };
}

}  // namespace kqm::keys::test
