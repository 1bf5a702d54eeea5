#pragma once
// The seven guns of the fire page: their names, the records shown in their rows and the fire macro
// code the page's confirmation assigns.

#include <array>
#include <string>
#include <string_view>

namespace kqm::fire {

struct Gun {
    int number;                ///< 1 .. 7
    std::string_view nameKey;  ///< language key of the gun's name
    int firstRecord;           ///< record of row 1
    int rowCount;              ///< rows (records) the page shows
};

inline constexpr std::array<Gun, 7> kGuns{{
    {1, "Str600", 1, 1},
    {2, "Str601", 2, 1},
    {3, "Str602", 3, 1},
    {4, "Str603", 4, 1},
    {5, "Str604", 5, 1},
    {6, "Str605", 6, 2},
    {7, "Str606", 8, 3},
}};

/// The gun's entry; gun numbers outside 1 .. 7 give gun 1.
[[nodiscard]] const Gun& gun(int number);

/// "0C" + first record + last record: guns 1 .. 5 one record, gun 6 `gun6Num` (1 .. 2) records, gun 7
/// `gun7Num` (1 .. 3) records; the layout numbers are clamped into their ranges.
[[nodiscard]] std::string gunCode(int number, int gun6Num, int gun7Num);

}  // namespace kqm::fire
