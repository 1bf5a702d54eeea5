#pragma once
// The general configuration of the editor (resource "ORG", section [org]), read once at start.

#include <string>
#include <vector>

#include "skin/ConfigReader.h"
#include "skin/IniDocument.h"

namespace kqm::skin {

/// The values as the keys hold them; the member initialisers are the built-in values, which also stand in
/// for a key that is missing or not an integer. Flags count as set only when they are exactly 1.
struct GeneralConfig {
    int webEnable = 0;                                ///< Web_Enable: 1 = the web button opens `web`
    std::string web = "https://example.com/kqm2710";  ///< Web: the maker's address (neutral placeholder)
    int webX = 50;                                    ///< Web_X: left of the web button
    int webY = 8480;                                  ///< Web_Y: top of the web button (out of sight)
    int revManuId = 0;                                ///< Rev_Manu_ID: second accepted vendor id byte
    int revProId = 0;                                 ///< Rev_Pro_ID: second accepted product id byte
    std::string path;        ///< Path: folder of the macro library file, ends in a separator; empty = default folder
    int trEnable = 0;        ///< TR_Enable: 1 = hovered labels roll their text
    int gdEnable = 1;        ///< GD_Enable: 1 = gun functions on the game mode page
    int dpiLedStatus = 1;    ///< DPILED_Status: 1 = only the chosen step is lit
    int gun6Num = 2;         ///< Gun6_Num, clamped to 1..2: the variant gun 6 assigns
    int gun7Num = 3;         ///< Gun7_Num, clamped to 1..3: the variant gun 7 assigns
    int numOrder = 0;        ///< Num_Order, clamped to 0..1: 1 = LED step numbers reversed
    int engineerEnable = 0;  ///< Engineer_Enable: 1 = the engineer page button is shown (factory builds)

    [[nodiscard]] bool webOpensAddress() const { return webEnable == 1; }
    [[nodiscard]] bool rollsLabelText() const { return trEnable == 1; }
    [[nodiscard]] bool offersGunFunctions() const { return gdEnable == 1; }
    /// Step rows light only the chosen step (1); any other value lights every step up to it.
    [[nodiscard]] bool singleStepStyle() const { return dpiLedStatus == 1; }
    [[nodiscard]] bool reversedLedNumbers() const { return numOrder == 1; }
    [[nodiscard]] bool showsEngineerButton() const { return engineerEnable == 1; }

    friend bool operator==(const GeneralConfig&, const GeneralConfig&) = default;
};

struct GeneralConfigLoad {
    GeneralConfig config;
    std::vector<KeyProblem> problems;  ///< keys missing or not integers (their built-in values were used)
    [[nodiscard]] bool ok() const { return problems.empty(); }
};

/// Reads section [org] of `document`.
[[nodiscard]] GeneralConfigLoad readGeneralConfig(const IniDocument& document);

/// Reads the built-in resource "ORG".
[[nodiscard]] GeneralConfigLoad loadGeneralConfig();

}  // namespace kqm::skin
