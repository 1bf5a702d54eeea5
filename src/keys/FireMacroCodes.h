#pragma once
// Fire macro codes (type 0x0C: first and last fire macro record) of the seven guns, the language keys
// of their names, and the variant a gun assigns as chosen by the layout keys Gun6_Num and Gun7_Num.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "keys/KeyCode.h"

namespace kqm::keys {

struct GunFireCode {
    int gun;  // 1..7
    KeyCode code;
    std::string_view textKey;  // "Str600" .. "Str606"
};

// Every gun's codes: one for guns 1 to 5, two for gun 6, three for gun 7.
[[nodiscard]] std::span<const GunFireCode> gunFireCodes();
[[nodiscard]] const GunFireCode* gunFireCodeByCode(const KeyCode& code);

// The code that gun (1..7) assigns. gun6Variant picks gun 6's code (1..2) and gun7Variant gun 7's
// (1..3); values outside those ranges are clamped. No code for a gun outside 1..7.
[[nodiscard]] std::optional<KeyCode> gunFireCode(int gun, int gun6Variant, int gun7Variant);

}  // namespace kqm::keys
