#include "skin/Utf16Text.h"

namespace kqm::skin {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

bool isHighSurrogate(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }
}  // namespace

void appendUtf8(std::string& out, char32_t cp) {
    const auto put = [&out](char32_t v) { out.push_back(static_cast<char>(static_cast<unsigned char>(v))); };
    if (cp < 0x80) {
        put(cp);
    } else if (cp < 0x800) {
        put(0xC0 | (cp >> 6));
        put(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        put(0xE0 | (cp >> 12));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    } else {
        put(0xF0 | (cp >> 18));
        put(0x80 | ((cp >> 12) & 0x3F));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    }
}

Utf16Decode decodeUtf16LeWithBom(std::span<const std::uint8_t> bytes) {
    Utf16Decode result;
    if (bytes.size() < 2 || bytes[0] != 0xFF || bytes[1] != 0xFE) {
        result.error = Utf16Error::NoByteOrderMark;
        return result;
    }
    const auto note = [&result](Utf16Error e) {
        if (result.error == Utf16Error::None) result.error = e;
    };
    if (bytes.size() % 2 != 0) note(Utf16Error::OddByteCount);
    const std::size_t units = (bytes.size() - 2) / 2;
    const auto unit = [&bytes](std::size_t i) {
        return static_cast<char32_t>(bytes[2 + 2 * i] | (bytes[3 + 2 * i] << 8));
    };
    result.utf8.reserve(units);
    for (std::size_t i = 0; i < units; ++i) {
        const char32_t u = unit(i);
        if (isHighSurrogate(u) && i + 1 < units && isLowSurrogate(unit(i + 1))) {
            appendUtf8(result.utf8, 0x10000 + ((u - 0xD800) << 10) + (unit(i + 1) - 0xDC00));
            ++i;
        } else if (isHighSurrogate(u) || isLowSurrogate(u)) {
            note(Utf16Error::UnpairedSurrogate);
            appendUtf8(result.utf8, kReplacement);
        } else {
            appendUtf8(result.utf8, u);
        }
    }
    return result;
}

}  // namespace kqm::skin
