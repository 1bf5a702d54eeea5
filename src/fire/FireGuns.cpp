/*
 * Maps a gun number to its kGuns entry and builds the fire macro code that names the gun's first
 * and last record.
 */
#include "fire/FireGuns.h"

#include <algorithm>

#include "macros/MacroRecord.h"

namespace kqm::fire {

const Gun& gun(int number) { return kGuns[static_cast<std::size_t>(std::clamp(number, 1, 7) - 1)]; }

std::string gunCode(int number, int gun6Num, int gun7Num) {
    const Gun& g = gun(number);
    int records = 1;
    if (g.number == 6) records = std::clamp(gun6Num, 1, 2);
    // Gun 7 starts at record 8, so gun7Num 3 spans records 8 .. 10 and gives "0C080A".
    if (g.number == 7) records = std::clamp(gun7Num, 1, 3);
    return "0C" + macros::hexByte(static_cast<std::uint8_t>(g.firstRecord)) +
           macros::hexByte(static_cast<std::uint8_t>(g.firstRecord + records - 1));
}

}  // namespace kqm::fire
