/*
 * Builds and reads the text lines in which a macro is edited. Each line starts with a kind digit 0
 * .. 8 and a blank. What follows is a pause in ms; a key, button or modifier name with " CODE:"
 * and four hex digits; or a two-letter marker with one hex byte for moves and repeats. The
 * builders make these lines from event values, while lineKind, rowText and lineKeyName read them
 * back for display.
 */
#include "macros/EventLines.h"

#include <algorithm>
#include <array>

#include "macros/MacroEvents.h"
#include "macros/MacroRecord.h"

namespace kqm::macros {

namespace {

constexpr std::string_view kCodeMarker = " CODE:";
constexpr std::size_t kCodeSuffixLength = 10;  // " CODE:" and four hex digits
// Longer pauses are split into several lines of at most this many milliseconds.
constexpr unsigned kPauseStepMs = 2040;

// Accepts either case and returns nullopt on empty or non-hex input; here it is only given
// two-digit pieces.
std::optional<unsigned> hexValue(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    unsigned value = 0;
    for (const char c : digits) {
        unsigned d = 0;
        if (c >= '0' && c <= '9')
            d = static_cast<unsigned>(c - '0');
        else if (c >= 'A' && c <= 'F')
            d = static_cast<unsigned>(c - 'A' + 10);
        else if (c >= 'a' && c <= 'f')
            d = static_cast<unsigned>(c - 'a' + 10);
        else
            return std::nullopt;
        value = value * 16 + d;
    }
    return value;
}

std::string moveLine(char positiveKind, char negativeKind, std::string_view code, int value) {
    // The value is clamped to the signed byte range and stored as two's complement, and its sign
    // picks the kind digit. For example, -3 becomes 0xFD under the negative kind, and 200 becomes
    // 0x7F under the positive one.
    const int clamped = std::clamp(value, -128, 127);
    const auto stored = static_cast<std::uint8_t>(clamped & 0xFF);
    std::string line{clamped >= 0 ? positiveKind : negativeKind};
    line += ' ';
    line += code;
    line += hexByte(stored);
    return line;
}

// The two hex digits after the fourth character ("3 FB0C" -> 0x0C).
std::optional<unsigned> payloadByte(std::string_view line) {
    // Lines shorter than 6 characters carry no payload byte.
    if (line.size() < 6) return std::nullopt;
    return hexValue(line.substr(4, 2));
}

}  // namespace

std::optional<LineKind> lineKind(std::string_view line) {
    // Needs a digit 0 .. 8 followed by a blank; "9 x" and "3x" both give nullopt.
    if (line.size() < 2 || line[1] != ' ' || line[0] < '0' || line[0] > '8') return std::nullopt;
    return static_cast<LineKind>(line[0] - '0');
}

std::string delayModeLine(DelayMode mode, unsigned defaultDelayMs) {
    switch (mode) {
        // A recorded delay gives "10". A default delay gives "01" followed by the milliseconds, so
        // 50 gives "0150". No delay, or any other value, gives "00".
        case DelayMode::Recorded: return "10";
        case DelayMode::Default: return "01" + std::to_string(defaultDelayMs);
        case DelayMode::None: break;
    }
    return "00";
}

std::string pauseLine(unsigned ms) { return "0 " + std::to_string(ms); }

std::string codeLine(bool press, std::string_view name, std::uint16_t code) {
    std::string line = press ? "1 " : "2 ";
    line += name;
    line += kCodeMarker;
    // The high byte is written first, so code 0x8214 ends the line with CODE: and the digits 8214.
    line += hexByte(static_cast<std::uint8_t>(code >> 8));
    line += hexByte(static_cast<std::uint8_t>(code & 0xFF));
    return line;
}

std::optional<std::string> buttonLine(bool press, std::uint8_t buttonBit) {
    const auto* button = findNamedBit(kMacroButtons, buttonBit);
    if (button == nullptr) return std::nullopt;
    // The button's code is its press or release base plus the button bit; an unknown bit gives
    // nullopt.
    const auto base = press ? kButtonPressBase : kButtonReleaseBase;
    return codeLine(press, button->name, static_cast<std::uint16_t>(base + buttonBit));
}

std::optional<std::string> modifierLine(bool press, std::uint8_t modifierBit) {
    const auto* modifier = findNamedBit(kModifiers, modifierBit);
    if (modifier == nullptr) return std::nullopt;
    // The first byte is 0x81 on press and 0x01 on release, and the second byte is the modifier
    // bit.
    const unsigned first = press ? 0x81U : 0x01U;
    return codeLine(press, modifier->name, static_cast<std::uint16_t>((first << 8) | modifierBit));
}

std::string keyLine(bool press, std::string_view keyName, std::uint8_t usage) {
    // Keys use 0x82 on press and 0x02 on release, followed by the usage byte.
    const unsigned first = press ? 0x82U : 0x02U;
    return codeLine(press, keyName, static_cast<std::uint16_t>((first << 8) | usage));
}

std::string moveXLine(int value) { return moveLine('3', '4', "FB", value); }
std::string moveYLine(int value) { return moveLine('5', '6', "FA", value); }
std::string repeatStartLine(std::uint8_t stored) { return "7 FD" + hexByte(stored); }
std::string repeatEndLine() { return "8 00FC"; }

// The pause is first capped at kMaxRecordedPauseMs. For example, 5000 ms gives two 2040 ms lines
// and one 920 ms line, while 0 gives no lines.
std::vector<std::string> splitPauseLines(unsigned ms) {
    const unsigned gap = std::min(ms, kMaxRecordedPauseMs);
    std::vector<std::string> lines(gap / kPauseStepMs, pauseLine(kPauseStepMs));
    if (gap % kPauseStepMs > 0) lines.push_back(pauseLine(gap % kPauseStepMs));
    return lines;
}

std::string rowText(std::string_view line, RepeatDisplay repeat) {
    const auto kind = lineKind(line);
    if (!kind) return {};
    std::string text;
    switch (*kind) {
        case LineKind::Press:
        case LineKind::Release:
            // Press and release rows drop " CODE:" and its four digits, keeping the kind prefix
            // and the name for the trim at the end.
            text = line.size() > kCodeSuffixLength ? std::string(line.substr(0, line.size() - kCodeSuffixLength))
                                                   : std::string();
            break;
        case LineKind::Pause: text = std::string(line) + " ms"; break;
        case LineKind::MoveXPositive:
        case LineKind::MoveXNegative:
        case LineKind::MoveYPositive:
        case LineKind::MoveYNegative: {
            const bool isX = *kind == LineKind::MoveXPositive || *kind == LineKind::MoveXNegative;
            const bool negative = *kind == LineKind::MoveXNegative || *kind == LineKind::MoveYNegative;
            text = isX ? "  X-Axis  " : "  Y-Axis  ";
            // Negative kinds subtract 256 from the stored byte, so "4 FBFD" reads 253 - 256 = -3.
            if (const auto v = payloadByte(line)) text += std::to_string(static_cast<int>(*v) - (negative ? 256 : 0));
            break;
        }
        case LineKind::RepeatStart:
            text = "  Rep-Start  ";
            if (const auto v = payloadByte(line))
                text += std::to_string(*v + (repeat == RepeatDisplay::Count ? 1U : 0U));
            break;
        case LineKind::RepeatEnd: text = "  Rep-Stop"; break;
    }
    // Drops the first two characters: the kind prefix of line-based rows, or the leading blanks of
    // the others. For example "0 500 ms" shows as "500 ms".
    return text.size() > 2 ? text.substr(2) : std::string();
}

std::string lineKeyName(std::string_view line) {
    // Returns the part between the kind prefix and the code suffix; "1 A CODE:8204" (13
    // characters) gives "A", and a line of 12 characters or fewer gives an empty name.
    if (line.size() <= 2 + kCodeSuffixLength) return {};
    return std::string(line.substr(2, line.size() - 2 - kCodeSuffixLength));
}

}  // namespace kqm::macros
