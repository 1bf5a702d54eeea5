/*
 * Expands a compact table of key runs into the full, ordered list of layout key names, built once
 * on first request. It also checks a layout section against that list. Each KeyRun yields
 * stem-plus-suffix combinations for a range of numbers; appendRun does the expansion and numbered
 * fills the "#" slot. checkLayoutKeys reads every name through a ConfigReader, so its problems
 * come out in the order of the table.
 */
#include "skin/LayoutKeys.h"

namespace kqm::skin {

namespace {
// A run of keys: for each number n in first..last (once, when both are 0), for each blank-separated
// suffix, the key stem + suffix, with "#" in the stem replaced by n.
struct KeyRun {
    // The stem may be empty; the run then yields the bare suffixes, such as M_L_W, SP_L_W and
    // O_L_W.
    std::string_view stem;
    // An empty suffix list means the stem itself is the key, as with Size_A.
    std::string_view suffixes;
    // first and last both default to 0, so an unnumbered run passes through the loop once with n =
    // 0. A stem without "#" stays unchanged.
    int first = 0;
    int last = 0;
};

// Shared suffix lists, written once for the many runs that use them.
constexpr std::string_view kXY = "_X _Y";
constexpr std::string_view kEnableXY = "_Enable _X _Y";
constexpr std::string_view kRgb = "_R _G _B";

// Order matters, because layoutKeyNames and checkLayoutKeys report keys in this order. Example:
// {"Key#", kEnableXY, 1, 9} gives Key1_Enable, Key1_X, Key1_Y and so on up to Key9_Y, 27 keys in
// all. {"Btn_Space_", "F B"} gives Btn_Space_F and Btn_Space_B. The DPI# run gives 11 suffixes
// times 7 numbers, 77 keys.
constexpr KeyRun kLayoutKeys[] = {
    // Confirm & Apply & Reset & Exit Button
    {"Size_A", ""},
    {"Color_A", kRgb},
    {"Btn_A1", kEnableXY},
    {"Btn_A2", kEnableXY},
    {"Btn_A8", kEnableXY},
    {"Btn_A3", kEnableXY},
    {"Btn_A5", kEnableXY},
    {"Btn_A6", kEnableXY},
    {"Btn_A7", kEnableXY},
    {"Btn_A4", kEnableXY},
    {"Status", "_X _Y _W"},
    // Setting & Profile Button
    {"Size_B", ""},
    {"Color_B", kRgb},
    {"Btn_Space_", "F B"},
    {"Btn_B1", kEnableXY},
    {"Btn_B2", kEnableXY},
    {"Btn_B4", kEnableXY},
    {"Btn_B5", kEnableXY},
    {"Btn_B11", kEnableXY},
    {"Btn_B6", kEnableXY},
    {"Btn_B7", kEnableXY},
    {"Btn_B8", kEnableXY},
    {"Btn_B9", kEnableXY},
    {"Btn_B10", kEnableXY},
    // Mouse Keys Button
    {"Size_C", ""},
    {"Color_C", kRgb},
    {"P1", kXY},
    {"Key#", kEnableXY, 1, 9},
    // Combo Key Select
    {"ComboKey#", kEnableXY, 1, 3},
    // Mouse Keys Parameters List
    {"Size_G", ""},
    {"Color_G", kRgb},
    {"Color_G_Back", kRgb},
    {"Color_G_Border", kRgb},
    {"Color_G_SF", kRgb},
    {"Color_G_SP", kRgb},
    {"", "M_L_W SP_L_W O_L_W"},
    // Advanced Page
    {"Size_D", ""},
    {"Color_D_Selected", kRgb},
    {"Color_D_notSelected", kRgb},
    {"Color_D_Back", kRgb},
    {"Color_D_Border", kRgb},
    {"P2", kXY},
    {"FKCnt", kXY},
    {"FKDelay", kXY},
    {"Spd", "_X _Y _D"},
    {"IsControl", kXY},
    {"DbSpd", "_X _Y _D"},
    {"ScrSpd", "_X _Y _D"},
    {"IsScreen", kXY},
    {"DPI#", "_Check_X _Check_Y _X _Y _Value_X _Value_Y _Steps_X _Steps_Y _Steps_D _Color_X _Color_Y", 1, 7},
    {"AIMKey", "_X _Y _Value_X _Value_Y _Steps_X _Steps_Y _Steps_D"},
    // Breathing Page
    {"Size_E", ""},
    {"Color_E", kRgb},
    {"P3", kXY},
    {"LEDOn", kXY},
    {"LEDOff", kXY},
    {"MCPIOn", kXY},
    {"MCPIOff", kXY},
    {"LEDSwitchOn", kXY},
    {"LEDSwitchOff", kXY},
    {"SaveKeyMode", kXY},
    {"NoSaveKeyMode", kXY},
    {"MCULEDMode#", kXY, 1, 7},
    {"MCULEDStep", "_X _Y _D"},
    {"MCULEDNum", "_X _Y _D"},
    {"KeyMode#", kXY, 1, 2},
    // Macro Page
    {"Size_F", ""},
    {"Color_F", kRgb},
    {"Color_F_LBack", kRgb},
    {"Color_F_LBorder", kRgb},
    {"Color_F_Font", kRgb},
    {"Color_F_Back", kRgb},
    {"P4", kXY},
    {"MacroNameHeight", ""},
    {"PCMacroName", "_X _Y _H"},
    {"MacroContent", kXY},
    {"BtnNew", kXY},
    {"BtnStart", kXY},
    {"DelayTime", kXY},
    {"RecDelay", "_X _Y _H"},
    {"DelayEdit", kXY},
    {"ReleaseStop", kXY},
    {"ReleaseContinue", kXY},
    {"Insert", kXY},
    {"InsertList", kXY},
    {"InsertRecDelay", "_X _Y _H"},
    {"InsertDelayEdit", kXY},
    {"InsertAxisEdit", kXY},
    {"InsertBtnStart", kXY},
    {"InsertBtnOK", kXY},
    {"InsertBtnCancel", kXY},
    // Fire Macro Page
    {"Size_J", ""},
    {"Color_J", kRgb},
    {"Color_J_Font", kRgb},
    {"Color_J_Back", kRgb},
    {"Color_J_Border", kRgb},
    {"P5", kXY},
    {"Fire#", kXY, 1, 7},
    {"GunMode#", kXY, 1, 5},
    {"RKFS#", kXY, 1, 3},
    {"FireCnt#", kXY, 1, 3},
    {"FireX#", kXY, 1, 3},
    {"FireY#", kXY, 1, 3},
    {"FireY#_Offset", kXY, 1, 3},
    {"FireTime#", kXY, 1, 3},
    {"FireColor#", kXY, 1, 3},
    {"FireConfirm", kXY},
    {"FireCancel", kXY},
    // Assembly Keys Page
    {"Size_K", ""},
    {"Color_K", kRgb},
    {"Color_K_AK", kRgb},
    {"AKT", kXY},
    {"AKC", "_X _Y _W"},
    {"MK_C", kXY},
    {"MK_S", kXY},
    {"MK_A", kXY},
    {"MK_W", kXY},
    {"AK_Cfm", kXY},
    {"AK_Clear", kXY},
    {"AK_Close", kXY},
    // New Macro Name Page / Edit Macro Content Page / Edit Macro Delay Time Page
    {"Size_L", ""},
    {"Color_L", kRgb},
    {"Color_L_MN", kRgb},
    {"MNT", kXY},
    {"MNC", "_X _Y _W"},
    {"MN_Cfm", kXY},
    {"MN_Clear", kXY},
    {"MN_Close", kXY},
    // Normal LED Color Control Page
    {"Size_M", ""},
    {"Color_M", kRgb},
    {"NorLED_Tte", kXY},
    {"NorLED_Col", kXY},
    {"NorLED_Cfm", kXY},
    {"NorLED_Clear", kXY},
    {"NorLED_Close", kXY},
};

// Only the first "#" is replaced: numbered("FireY#_Offset", 2) gives FireY2_Offset. A stem without
// "#" comes back unchanged.
std::string numbered(std::string_view stem, int n) {
    std::string out(stem);
    if (const auto hash = out.find('#'); hash != std::string::npos) out.replace(hash, 1, std::to_string(n));
    return out;
}

void appendRun(std::vector<std::string>& out, const KeyRun& run) {
    for (int n = run.first; n <= run.last; ++n) {
        const std::string stem = numbered(run.stem, n);
        if (run.suffixes.empty()) {
            out.push_back(stem);
            continue;
        }
        std::string_view rest = run.suffixes;
        while (!rest.empty()) {
            // substr(0, npos) takes the remaining text, so the last suffix needs no trailing
            // blank. With stem P1, "_X _Y" gives P1_X and then P1_Y.
            const auto blank = rest.find(' ');
            out.push_back(stem + std::string(rest.substr(0, blank)));
            // After the last suffix, rest becomes empty, which ends the loop.
            rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
        }
    }
}
}  // namespace

std::string layoutSectionName(int language) { return "org" + std::to_string(language); }

std::string layoutResourceName(int language) { return "ORG" + std::to_string(language); }

const std::vector<std::string>& layoutKeyNames() {
    // The list is built on the first call from the table and kept for the program's lifetime, so
    // the returned reference stays valid.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& run : kLayoutKeys) appendRun(out, run);
        return out;
    }();
    return names;
}

std::vector<KeyProblem> checkLayoutKeys(const IniDocument& document, std::string_view section) {
    ConfigReader reader(document, section);
    // The values are thrown away; each read is made so that a missing or non-integer key gets
    // noted in the reader's problems.
    for (const auto& key : layoutKeyNames()) (void)reader.integer(key);
    return reader.problems();
}

}  // namespace kqm::skin
