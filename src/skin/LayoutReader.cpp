/*
 * Builds layout keys from a stem and a part and reads them as integers through one ConfigReader.
 * All problems from a control's reads therefore collect in one list.
 */
#include "skin/LayoutReader.h"

#include <string>

namespace kqm::skin {

namespace {
std::string keyOf(std::string_view stem, std::string_view part) {
    std::string key(stem);
    key += '_';
    key += part;
    return key;
}
}  // namespace

LayoutReader::LayoutReader(const IniDocument& document, std::string_view section) : reader_(document, section) {}

int LayoutReader::value(std::string_view key, int fallback) { return reader_.integer(key, fallback); }

int LayoutReader::value(std::string_view stem, std::string_view part, int fallback) {
    return reader_.integer(keyOf(stem, part), fallback);
}

LayoutPoint LayoutReader::position(std::string_view stem) {
    // X is read before Y, so their problems are listed in that order.
    const int x = value(stem, "X");
    const int y = value(stem, "Y");
    return {x, y};
}

bool LayoutReader::enabled(std::string_view stem) { return value(stem, "Enable") == 1; }

std::optional<LayoutPoint> LayoutReader::enabledPosition(std::string_view stem) {
    // A disabled control's X and Y are never asked for, so their absence raises no problem.
    if (!enabled(stem)) return std::nullopt;
    return position(stem);
}

LayoutColor LayoutReader::color(std::string_view stem) {
    // Each component is read with a range of 0..255, and the reader clamps and notes a value
    // outside it.
    const auto component = [&](std::string_view part) { return reader_.integerIn(keyOf(stem, part), 0, 255, 0, true); };
    const int r = component("R");
    const int g = component("G");
    const int b = component("B");
    return {r, g, b};
}

int LayoutReader::fontSize(char group) { return value(std::string("Size_") + group); }

int LayoutReader::pointSize(char group) {
    const int size = fontSize(group);
    // A size of 0, a negative size, or a missing key (read as 0) gives kDefaultPointSize.
    return size > 0 ? size : kDefaultPointSize;
}

StepRow LayoutReader::stepRow(std::string_view stem) {
    const LayoutPoint origin = position(stem);
    // D is the gap. With x 100, gap 4 and pictures 20 wide, picture 3 starts at 100 + 2 * 24 =
    // 148.
    return {origin, value(stem, "D")};
}

}  // namespace kqm::skin
