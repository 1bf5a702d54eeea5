#pragma once
// Where every control of the window sits, for language 1..3: the values of all layout keys. The page
// pictures are drawn from the same values, so the pictures and the layouts cannot drift apart.

#include <map>
#include <string>

namespace skingen {

using LayoutValues = std::map<std::string, int>;

/// All layout keys of language 1..3 with their values.
[[nodiscard]] LayoutValues layoutPlan(int language);

/// Helpers for the painters: the value of a key (a missing key is a fault of the generator: it throws).
[[nodiscard]] int at(const LayoutValues& layout, const std::string& key);

// Controls inside the macro page's two group boxes are placed relative to the box: the options of the
// delay box (RecDelay, DelayEdit) to the box at DelayTime_X/Y, everything of the insert box (InsertList,
// InsertRecDelay, InsertDelayEdit, InsertAxisEdit, InsertBtn*) to the box at Insert_X/Y.

// Suggested sizes of the controls that take no picture (the layout holds only their positions).
constexpr int kEditW = 64;
constexpr int kEditH = 22;
constexpr int kLibraryListW = 200;
constexpr int kEventListW = 252;
constexpr int kDelayBoxW = 280;
constexpr int kDelayBoxH = 134;
constexpr int kInsertBoxW = 280;
constexpr int kInsertBoxH = 312;
constexpr int kInsertListW = 232;
constexpr int kInsertEditW = 40;

}  // namespace skingen
