#pragma once
// A button function code: three bytes in the order they sit in the image (function type, then its two
// parameters). Its text form is six upper-case hex digits, byte 0 first ("010100" is the left button).

#include <array>
#include <compare>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kqm::keys {

enum class KeyCodeTextError : std::uint8_t {
    None,
    WrongLength,  // not exactly six characters
    NotHex,       // a character that is no hex digit
};

// The outcome of reading a code from text; on an error the code is "000000" (key off) and must not be used.
struct KeyCodeParse;

class KeyCode {
public:
    constexpr KeyCode() = default;  // "000000", key off
    constexpr KeyCode(std::uint8_t type, std::uint8_t param1, std::uint8_t param2) : bytes_{type, param1, param2} {}

    [[nodiscard]] static constexpr KeyCode fromBytes(std::span<const std::uint8_t, 3> bytes) {
        return {bytes[0], bytes[1], bytes[2]};
    }
    // Six hex digits, upper or lower case; anything else is refused with the reason.
    [[nodiscard]] static KeyCodeParse fromText(std::string_view text);

    [[nodiscard]] constexpr std::uint8_t type() const { return bytes_[0]; }
    [[nodiscard]] constexpr std::uint8_t param1() const { return bytes_[1]; }
    [[nodiscard]] constexpr std::uint8_t param2() const { return bytes_[2]; }
    [[nodiscard]] constexpr const std::array<std::uint8_t, 3>& bytes() const { return bytes_; }
    // Bytes 1 and 2 as one 16-bit value, byte 1 high.
    [[nodiscard]] constexpr std::uint16_t parameters() const {
        return static_cast<std::uint16_t>((bytes_[1] << 8) | bytes_[2]);
    }

    // Six upper-case hex digits.
    [[nodiscard]] std::string text() const;
    void writeTo(std::span<std::uint8_t, 3> out) const;

    friend constexpr bool operator==(const KeyCode&, const KeyCode&) = default;
    // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 takes the defaulted <=> for a comparison with 0.
    friend constexpr auto operator<=>(const KeyCode&, const KeyCode&) = default;

private:
    std::array<std::uint8_t, 3> bytes_{};
};

struct [[nodiscard]] KeyCodeParse {
    KeyCode code;
    KeyCodeTextError error = KeyCodeTextError::None;
    [[nodiscard]] bool ok() const { return error == KeyCodeTextError::None; }
};

// The left button, which every key mode must keep on one of its buttons.
inline constexpr KeyCode kLeftKey{0x01, 0x01, 0x00};

// Two upper-case hex digits, as every code part and event line writes a byte.
[[nodiscard]] std::string hexByte(std::uint8_t value);

// Function types of byte 0.
namespace function_type {
inline constexpr std::uint8_t KeyOff = 0x00;
inline constexpr std::uint8_t MouseButton = 0x01;
inline constexpr std::uint8_t Keyboard = 0x02;
inline constexpr std::uint8_t Consumer = 0x03;
inline constexpr std::uint8_t CpiLoop = 0x05;
inline constexpr std::uint8_t MacroToEnd = 0x06;  // also the fire key "0600F0"
inline constexpr std::uint8_t CpiUp = 0x07;
inline constexpr std::uint8_t CpiDown = 0x08;
inline constexpr std::uint8_t LedSwitch = 0x09;
inline constexpr std::uint8_t AimKey = 0x0A;
inline constexpr std::uint8_t FireMacro = 0x0C;
inline constexpr std::uint8_t GunKeyFn = 0x0D;
inline constexpr std::uint8_t MacroWhileHeld = 0x0E;
inline constexpr std::uint8_t KeyModeSwitch = 0x0F;
inline constexpr std::uint8_t LedModeSwitch = 0x10;
}  // namespace function_type

}  // namespace kqm::keys
