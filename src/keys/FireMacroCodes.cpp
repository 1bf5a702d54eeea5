/*
 * Holds the fire macro codes of the seven guns in one table, where the variants of a gun sit in
 * consecutive rows. Lookups go either from a code to its row, or from a gun and its chosen variant
 * to a code.
 */
#include "keys/FireMacroCodes.h"

#include <algorithm>
#include <array>

namespace kqm::keys {
namespace {

constexpr std::array<GunFireCode, 10> kGunCodes{{
    {1, {0x0C, 0x01, 0x01}, "Str600"},
    {2, {0x0C, 0x02, 0x02}, "Str601"},
    {3, {0x0C, 0x03, 0x03}, "Str602"},
    {4, {0x0C, 0x04, 0x04}, "Str603"},
    {5, {0x0C, 0x05, 0x05}, "Str604"},
    {6, {0x0C, 0x06, 0x06}, "Str605"},  // record 6
    {6, {0x0C, 0x06, 0x07}, "Str605"},  // records 6 and 7
    {7, {0x0C, 0x08, 0x08}, "Str606"},  // record 8
    {7, {0x0C, 0x08, 0x09}, "Str606"},  // records 8 and 9
    {7, {0x0C, 0x08, 0x0A}, "Str606"},  // records 8 to 10
}};

}  // namespace

std::span<const GunFireCode> gunFireCodes() { return kGunCodes; }

const GunFireCode* gunFireCodeByCode(const KeyCode& code) {
    const auto it = std::ranges::find(kGunCodes, code, &GunFireCode::code);
    return it == kGunCodes.end() ? nullptr : &*it;
}

std::optional<KeyCode> gunFireCode(int gun, int gun6Variant, int gun7Variant) {
    const auto first = std::ranges::find(kGunCodes, gun, &GunFireCode::gun);
    if (first == kGunCodes.end()) {
        return std::nullopt;
    }
    const auto variants = std::ranges::count(kGunCodes, gun, &GunFireCode::gun);
    // Only guns 6 and 7 use a variant; every other gun takes 1. The clamp keeps the variant within
    // the gun's row count, so gun 7 with variant 5 gets 3, the row 0C080A, and variant 0 gets 1.
    const int wanted = gun == 6 ? gun6Variant : gun == 7 ? gun7Variant : 1;
    const auto variant = std::clamp<std::ptrdiff_t>(wanted, 1, variants);
    // Indexing from the first row works only because a gun's rows are consecutive in the table.
    return first[variant - 1].code;
}

}  // namespace kqm::keys
