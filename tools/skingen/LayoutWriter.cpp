/*
 * Renders one language's layout map as configuration text. The text has a ruled comment header,
 * the section name from the skin library, and then one key=value line for each key of
 * kqm::skin::layoutKeyNames(), in that list's order and with CR LF line ends. Before a key that
 * opens a group in kGroupTitles, a star rule and a title comment are written. Map entries whose
 * key is not in the list are never written. A listed key that the map lacks throws
 * std::runtime_error.
 */
#include "LayoutWriter.h"

#include <stdexcept>
#include <string_view>

#include "skin/LayoutKeys.h"

namespace skingen {

namespace {
// Pairs the key that opens a group with the title written above it.
struct GroupTitle {
    std::string_view firstKey;
    std::string_view title;
};

constexpr GroupTitle kGroupTitles[] = {
    {"Size_A", "Confirm & Apply & Reset & Exit Button"},
    {"Size_B", "Setting & Profile Button"},
    {"Size_C", "Mouse Keys Button"},
    {"ComboKey1_Enable", "Combo Key Select"},
    {"Size_G", "Mouse Keys Parameters List"},
    {"Size_D", "Advanced Page"},
    {"Size_E", "Breathing Page"},
    {"Size_F", "Macro Page (RecDelay, DelayEdit inside the delay box; Insert* inside the insert box)"},
    {"Size_J", "Fire Macro Page"},
    {"Size_K", "Assembly Keys Page"},
    {"Size_L", "New Macro Name Page / Edit Macro Content Page / Edit Macro Delay Time Page"},
    {"Size_M", "Normal LED Color Control Page"},
};

constexpr std::string_view kRule = "//////////////////////////////////////////////////////////////////////////////";
constexpr std::string_view kStars = "******************************************************************************";
// Indexed by language - 1, so it holds only for languages 1..3.
constexpr std::string_view kLanguageNames[] = {"simplified Chinese", "traditional Chinese", "English"};
}  // namespace

std::string layoutText(int language, const LayoutValues& layout) {
    std::string out;
    // Appends CR LF after every piece, including the rule and comment lines.
    auto line = [&out](std::string_view text) {
        out += text;
        out += "\r\n";
    };
    line(kRule);
    line("; Layout of language " + std::to_string(language) + " (" + std::string(kLanguageNames[language - 1]) +
         "), written by tools/skingen.");
    line("; Positions are pixels of the 1000 x 640 window; dialog keys are pixels of the 440 x 220 dialog.");
    line("; Name_Enable = 1 shows a button; Size_ is a font size in points; Color_ keys are 0..255.");
    line(kRule);
    line("[" + kqm::skin::layoutSectionName(language) + "]");
    // The output follows the key order of the skin library, not the alphabetical order of the
    // std::map.
    for (const std::string& key : kqm::skin::layoutKeyNames()) {
        // All titles are checked for each key, so a title follows its first key wherever that key
        // falls in the list.
        for (const GroupTitle& group : kGroupTitles) {
            if (group.firstKey == key) {
                line(kStars);
                line("; " + std::string(group.title));
            }
        }
        const auto found = layout.find(key);
        if (found == layout.end())
            throw std::runtime_error("layout of language " + std::to_string(language) + " has no value for " + key);
        line(key + "=" + std::to_string(found->second));
    }
    line(kRule);
    return out;
}

}  // namespace skingen
