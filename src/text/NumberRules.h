#pragma once
// What every number field of the window does with its text on each change (the fire page, the Advanced
// page, the macro editor's fields and its pause and value dialogs, the engineer page): an empty text, or
// one that is no whole number, becomes the field's default, a value outside its range becomes the
// nearest bound, and a signed field leaves a lone "-" alone while it is being typed. One rule per kind of
// field, for the fields of every page. Plain C++.

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kqm::text {

struct NumberRule {
    int emptyValue;      ///< what an empty text, or one that is no whole number, becomes
    int min;             ///< below it the text becomes min; INT_MIN: no lower bound
    int max;             ///< above it the text becomes max
    bool keepLoneMinus;  ///< a signed field: "-" may lead, and a lone "-" stays while it is being typed
    /// Bit v set: the value v (0 .. 31), though in range, becomes emptyValue.
    std::uint32_t raisedValues = 0;
};

namespace number_rules {
/// A byte: the engineer page's colour parts and breathing step, the rapid-fire interval (Edt_DelayTime1),
/// the fire editor's repeat field (the stored byte).
inline constexpr NumberRule kByte{0, 0, 255, false};
/// The engineer page's stored id bytes: empty becomes 255.
inline constexpr NumberRule kIdByte{255, 0, 255, false};
/// The engineer page's rapid-fire interval (edt_FireTime): empty becomes 100.
inline constexpr NumberRule kFireInterval{100, 0, 255, false};
/// The engineer page's MCU LED speed step: 0 .. 7.
inline constexpr NumberRule kLedStep{0, 0, 7, false};
/// The engineer page's MCU LED count: 4 .. 13; 0, 2 and 3 become 4, 1 stays while it may start 10 .. 13.
inline constexpr NumberRule kLedCount{4, 0, 13, false, (1U << 0) | (1U << 2) | (1U << 3)};
/// A signed byte: X moves and Y corrections of fire macros (Edt_FireX1.., Edt_FireY1Offset.., edt_YOffset1..),
/// the insert panels' moves and the value dialog's X or Y move.
inline constexpr NumberRule kSignedByte{0, -128, 127, true};
/// A pause in milliseconds: a fire macro's times (Edt_FireTime1..3), the pause dialog, the default delay
/// of the macro page and the fire editor, the insert panels' pause.
inline constexpr NumberRule kPauseMs{0, 0, 2040, false};
/// A fire macro's shot count (Edt_FireCnt1..3).
inline constexpr NumberRule kFireCount{1, 1, 256, false};
/// A fire macro's Y move (Edt_FireY1..3).
inline constexpr NumberRule kFireY{0, 0, 127, false};
/// The rapid-fire count (Edt_Repeat1): empty becomes 2.
inline constexpr NumberRule kRapidFireCount{2, INT_MIN, 127, false};
/// The macro insert panel's repeat count: an event needs at least 1.
inline constexpr NumberRule kRepeatCount{1, 1, 255, false};
/// The value dialog's repeat count.
inline constexpr NumberRule kRepeatValue{0, 0, 255, true};
}  // namespace number_rules

struct CorrectedNumber {
    std::string text;          ///< the field's text after the correction
    std::optional<int> value;  ///< nothing while a lone "-" is kept
};

/// Corrects a field's text by its rule. A text that is not a whole number counts as empty.
[[nodiscard]] CorrectedNumber correctNumber(std::string_view text, const NumberRule& rule);

/// The most characters a field of this rule needs: those of its widest bound.
[[nodiscard]] int maxChars(const NumberRule& rule);

/// The engineer page's LED count edit when it is left: a lone "1" becomes "4".
[[nodiscard]] std::optional<std::string> ledCountTextOnExit(std::string_view text);

/// The value of an engineer page edit's text: decimal, an empty text counting as 0; nothing for other text.
[[nodiscard]] std::optional<int> numberValue(std::string_view text);

}  // namespace kqm::text
