#pragma once
// The number fields of the fire page, the Advanced page, the engineer page and the macro editor's pause
// and value dialogs correct themselves on every change: an empty text becomes the field's default, a
// value outside its range becomes the nearest bound, and some fields leave a lone "-" alone while it is
// being typed.

#include <climits>
#include <optional>
#include <string>
#include <string_view>

namespace kqm::fire {

struct NumberRule {
    int emptyValue;
    int min;  ///< INT_MIN: no lower bound
    int max;
    bool keepLoneMinus;
};

inline constexpr NumberRule kFireCountRule{1, 1, 256, false};              // Edt_FireCnt1..3
inline constexpr NumberRule kFireXRule{0, -128, 127, true};                // Edt_FireX1..3
inline constexpr NumberRule kFireYRule{0, 0, 127, false};                  // Edt_FireY1..3
inline constexpr NumberRule kFireTimeRule{0, 0, 2040, false};              // Edt_FireTime1..3
inline constexpr NumberRule kYCorrectionRule{0, -128, 127, true};          // Edt_FireY1Offset.., edt_YOffset1..
inline constexpr NumberRule kRepeatRule{2, INT_MIN, 127, false};           // Edt_Repeat1
inline constexpr NumberRule kDelayTimeRule{0, 0, 255, false};              // Edt_DelayTime1
inline constexpr NumberRule kRapidFireTimeRule{100, INT_MIN, 255, false};  // edt_FireTime
inline constexpr NumberRule kColourRule{0, INT_MIN, 255, false};           // edt_FireMacroColor1R..
inline constexpr NumberRule kPauseDialogRule{0, 0, 2040, false};           // pause dialog: milliseconds
inline constexpr NumberRule kMoveValueRule{0, -128, 127, true};            // value dialog: X or Y move
inline constexpr NumberRule kRepeatValueRule{0, 0, 255, true};             // value dialog: repeat count

struct CorrectedNumber {
    std::string text;          ///< the field's text after the correction
    std::optional<int> value;  ///< nothing while a lone "-" is kept
};

/// Corrects a field's text by its rule. A text that is not a whole number counts as empty.
[[nodiscard]] CorrectedNumber correctNumber(std::string_view text, const NumberRule& rule);

}  // namespace kqm::fire
