/*
 * Converts codes to and from their six-digit hex text and copies their bytes out. hexByte writes
 * each byte in upper case for text() and for other callers.
 */
#include "keys/KeyCode.h"

#include <optional>

namespace kqm::keys {
namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";

// Maps one hex digit of either case to its value, or to nothing so that fromText can report
// NotHex.
std::optional<std::uint8_t> hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return static_cast<std::uint8_t>(c - '0');
    }
    if (c >= 'A' && c <= 'F') {
        return static_cast<std::uint8_t>(c - 'A' + 10);
    }
    if (c >= 'a' && c <= 'f') {
        return static_cast<std::uint8_t>(c - 'a' + 10);
    }
    return std::nullopt;
}

}  // namespace

std::string hexByte(std::uint8_t value) { return {kHexDigits[value >> 4], kHexDigits[value & 0x0F]}; }

KeyCodeParse KeyCode::fromText(std::string_view text) {
    if (text.size() != 6) {
        // The length is checked first, so a seven-character string reports WrongLength even when
        // it also holds non-hex characters.
        return {KeyCode{}, KeyCodeTextError::WrongLength};
    }
    std::array<std::uint8_t, 3> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto high = hexValue(text[2 * i]);
        const auto low = hexValue(text[2 * i + 1]);
        if (!high || !low) {
            return {KeyCode{}, KeyCodeTextError::NotHex};
        }
        // Characters 2i and 2i+1 form byte i, high nibble first, so "0A03ff" yields 0x0A, 0x03,
        // 0xFF.
        bytes[i] = static_cast<std::uint8_t>((*high << 4) | *low);
    }
    return {fromBytes(bytes), KeyCodeTextError::None};
}

std::string KeyCode::text() const { return hexByte(bytes_[0]) + hexByte(bytes_[1]) + hexByte(bytes_[2]); }

void KeyCode::writeTo(std::span<std::uint8_t, 3> out) const {
    out[0] = bytes_[0];
    out[1] = bytes_[1];
    out[2] = bytes_[2];
}

}  // namespace kqm::keys
