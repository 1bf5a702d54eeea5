/*
 * Converts little-endian UTF-16 bytes that begin with FF FE into UTF-8. It pairs surrogates and
 * replaces lone ones with U+FFFD. Decoding carries on past faults, and only the first fault is
 * recorded.
 */
#include "skin/Utf16Text.h"

#include "text/Utf8.h"

namespace kqm::skin {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

bool isHighSurrogate(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }
}  // namespace

Utf16Decode decodeUtf16LeWithBom(std::span<const std::uint8_t> bytes) {
    Utf16Decode result;
    if (bytes.size() < 2 || bytes[0] != 0xFF || bytes[1] != 0xFE) {
        result.error = Utf16Error::NoByteOrderMark;
        return result;
    }
    // Later faults never overwrite the first one.
    const auto note = [&result](Utf16Error e) {
        if (result.error == Utf16Error::None) result.error = e;
    };
    if (bytes.size() % 2 != 0) note(Utf16Error::OddByteCount);
    // The integer division drops an odd last byte: 7 bytes give (7 - 2) / 2 = 2 units.
    const std::size_t units = (bytes.size() - 2) / 2;
    const auto unit = [&bytes](std::size_t i) {
        return static_cast<char32_t>(bytes[2 + 2 * i] | (bytes[3 + 2 * i] << 8));
    };
    // One byte per unit is enough for ASCII text; longer text grows the string.
    result.utf8.reserve(units);
    for (std::size_t i = 0; i < units; ++i) {
        const char32_t u = unit(i);
        if (isHighSurrogate(u) && i + 1 < units && isLowSurrogate(unit(i + 1))) {
            // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            text::appendUtf8(result.utf8, 0x10000 + ((u - 0xD800) << 10) + (unit(i + 1) - 0xDC00));
            ++i;
        } else if (isHighSurrogate(u) || isLowSurrogate(u)) {
            note(Utf16Error::UnpairedSurrogate);
            text::appendUtf8(result.utf8, kReplacement);
        } else {
            text::appendUtf8(result.utf8, u);
        }
    }
    return result;
}

}  // namespace kqm::skin
