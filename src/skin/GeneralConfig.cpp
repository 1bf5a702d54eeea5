/*
 * Reads section [org] into a GeneralConfig through two tables that pair keys with pointers to
 * members. Integer keys are read with a clamp range, text keys as strings, and a default-built
 * GeneralConfig supplies each fallback. The reader's problems are returned with the values. A
 * missing resource reads as an empty document, so every key is reported as missing.
 */
#include "skin/GeneralConfig.h"

#include <climits>
#include <string_view>

#include "skin/ConfigText.h"

namespace kqm::skin {

namespace {
struct IntegerKey {
    std::string_view key;
    // Pointer to the int member this key fills, so one loop handles every integer key.
    int GeneralConfig::*member;
    int min;
    int max;
};

// The integer keys of [org] with the range each is clamped to (most take any value).
constexpr IntegerKey kIntegerKeys[] = {
    {"Web_Enable", &GeneralConfig::webEnable, INT_MIN, INT_MAX},
    {"Web_X", &GeneralConfig::webX, INT_MIN, INT_MAX},
    {"Web_Y", &GeneralConfig::webY, INT_MIN, INT_MAX},
    {"Rev_Manu_ID", &GeneralConfig::revManuId, INT_MIN, INT_MAX},
    {"Rev_Pro_ID", &GeneralConfig::revProId, INT_MIN, INT_MAX},
    {"TR_Enable", &GeneralConfig::trEnable, INT_MIN, INT_MAX},
    {"GD_Enable", &GeneralConfig::gdEnable, INT_MIN, INT_MAX},
    {"DPILED_Status", &GeneralConfig::dpiLedStatus, INT_MIN, INT_MAX},
    {"Gun6_Num", &GeneralConfig::gun6Num, 1, 2},
    {"Gun7_Num", &GeneralConfig::gun7Num, 1, 3},
    {"Num_Order", &GeneralConfig::numOrder, 0, 1},
    {"Engineer_Enable", &GeneralConfig::engineerEnable, INT_MIN, INT_MAX},
};

struct TextKey {
    std::string_view key;
    std::string GeneralConfig::*member;
};

constexpr TextKey kTextKeys[] = {
    {"Web", &GeneralConfig::web},
    {"Path", &GeneralConfig::path},
};
}  // namespace

GeneralConfigLoad readGeneralConfig(const IniDocument& document) {
    GeneralConfigLoad result;
    ConfigReader reader(document, "org");
    // Built from the member initialisers, it supplies the fallback of each key.
    const GeneralConfig builtIn;
    for (const auto& k : kIntegerKeys) {
        // Clamping these keys is their meaning ("values below 1 count as 1"), not a fault to report.
        result.config.*k.member = reader.integerIn(k.key, k.min, k.max, builtIn.*k.member, false);
    }
    for (const auto& k : kTextKeys) {
        result.config.*k.member = reader.text(k.key, builtIn.*k.member);
    }
    // Copied after all reads, so it holds every missing or non-integer key in table order.
    result.problems = reader.problems();
    return result;
}

// Without the resource an empty document is read, so each key falls back to its built-in value and
// is reported missing.
GeneralConfigLoad loadGeneralConfig() { return readGeneralConfig(builtInConfig("ORG").value_or(IniDocument{})); }

}  // namespace kqm::skin
