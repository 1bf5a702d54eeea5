#pragma once
// How the window asks a language layout for the integer values of a control's keys. Every key that is
// missing or not an integer is noted by name (and read as the fallback, 0 unless given), so that a broken
// layout shows up in problems() instead of silently moving a control. The document must outlive the reader.

#include <optional>
#include <string_view>
#include <vector>

#include "skin/ConfigReader.h"
#include "skin/IniDocument.h"

namespace kqm::skin {

struct LayoutPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const LayoutPoint&, const LayoutPoint&) = default;
};

struct LayoutColor {
    int r = 0;
    int g = 0;
    int b = 0;
    friend bool operator==(const LayoutColor&, const LayoutColor&) = default;
};

/// A row of eleven step pictures: picture i (1..11) at left x + (i - 1) * (gap + picture width), top y.
struct StepRow {
    LayoutPoint origin;
    int gap = 0;
    /// Left edge of picture i (1-based) for pictures `pictureWidth` wide.
    [[nodiscard]] int pictureLeft(int i, int pictureWidth) const { return origin.x + (i - 1) * (gap + pictureWidth); }
    friend bool operator==(const StepRow&, const StepRow&) = default;
};

class LayoutReader {
public:
    /// Reads section `section` ("org1".."org3") of `document`.
    LayoutReader(const IniDocument& document, std::string_view section);

    /// Any integer key, such as "MacroNameHeight" or "M_L_W".
    [[nodiscard]] int value(std::string_view key, int fallback = 0);

    /// The key stem + "_" + part, such as ("PCMacroName", "H") or ("AKC", "W").
    [[nodiscard]] int value(std::string_view stem, std::string_view part, int fallback = 0);

    /// stem_X and stem_Y.
    [[nodiscard]] LayoutPoint position(std::string_view stem);

    /// True when stem_Enable is exactly 1.
    [[nodiscard]] bool enabled(std::string_view stem);

    /// The position of a control that has an enable key; nothing when it is not enabled, in which case its
    /// position keys are not read.
    [[nodiscard]] std::optional<LayoutPoint> enabledPosition(std::string_view stem);

    /// stem_R, stem_G, stem_B ("Color_D_Back"); components outside 0..255 are clamped and noted.
    [[nodiscard]] LayoutColor color(std::string_view stem);

    /// Size_<group>: the font size of a group of texts ('A'..'M').
    [[nodiscard]] int fontSize(char group);

    /// The point size the texts of a group are drawn in: fontSize(group), or kDefaultPointSize where the
    /// layout gives none above 0.
    [[nodiscard]] int pointSize(char group);
    static constexpr int kDefaultPointSize = 10;

    /// stem_X, stem_Y and stem_D of a step row ("Spd", "DPI3_Steps", "MCULEDNum").
    [[nodiscard]] StepRow stepRow(std::string_view stem);

    /// Every key asked for so far that was missing, not an integer or out of range.
    [[nodiscard]] const std::vector<KeyProblem>& problems() const { return reader_.problems(); }

private:
    ConfigReader reader_;
};

}  // namespace kqm::skin
