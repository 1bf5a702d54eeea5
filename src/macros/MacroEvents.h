#pragma once
// The event bytes a macro record is made of: what each first byte means and how many bytes the event
// takes, and the names of the mouse buttons and modifier keys the events carry.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kqm::macros {

enum class EventType {
    ButtonPress,      ///< 0xA0 + button bit
    ButtonRelease,    ///< 0x20 + button bit
    ModifierPress,    ///< 0x81, modifier bit
    ModifierRelease,  ///< 0x01, modifier bit
    KeyPress,         ///< 0x82, HID keyboard usage
    KeyRelease,       ///< 0x02, HID keyboard usage
    MoveX,            ///< 0xFB, signed count
    MoveY,            ///< 0xFA, signed count
    Pause,            ///< 0xFE, units of 8 ms
    RepeatStart,      ///< 0xFD, repeat count - 1
    RepeatEnd,        ///< 0xFC
};

struct EventCode {
    std::uint8_t first;   ///< the event's first byte
    std::uint8_t length;  ///< 1 or 2 bytes
    EventType type;
};

inline constexpr std::array<EventCode, 19> kEventCodes{{
    {0xA1, 1, EventType::ButtonPress},   {0xA2, 1, EventType::ButtonPress},   {0xA4, 1, EventType::ButtonPress},
    {0xA8, 1, EventType::ButtonPress},   {0xB0, 1, EventType::ButtonPress},   {0x21, 1, EventType::ButtonRelease},
    {0x22, 1, EventType::ButtonRelease}, {0x24, 1, EventType::ButtonRelease}, {0x28, 1, EventType::ButtonRelease},
    {0x30, 1, EventType::ButtonRelease}, {0x81, 2, EventType::ModifierPress}, {0x01, 2, EventType::ModifierRelease},
    {0x82, 2, EventType::KeyPress},      {0x02, 2, EventType::KeyRelease},    {0xFB, 2, EventType::MoveX},
    {0xFA, 2, EventType::MoveY},         {0xFE, 2, EventType::Pause},         {0xFD, 2, EventType::RepeatStart},
    {0xFC, 1, EventType::RepeatEnd},
}};

/// The event a first byte starts, or nothing for a byte that starts no event (damaged data).
[[nodiscard]] constexpr std::optional<EventCode> findEventCode(std::uint8_t first) {
    for (const auto& code : kEventCodes) {
        if (code.first == first) return code;
    }
    return std::nullopt;
}

inline constexpr std::uint8_t kButtonPressBase = 0xA0;
inline constexpr std::uint8_t kButtonReleaseBase = 0x20;

/// A mouse button as macro events know it. The bits are the events' own (forward 0x08, backward
/// 0x10), not those of the button function codes.
struct NamedBit {
    std::uint8_t bit;
    std::string_view name;
};

inline constexpr std::array<NamedBit, 5> kMacroButtons{{
    {0x01, "LeftKey"},
    {0x02, "RightKey"},
    {0x04, "MiddleKey"},
    {0x08, "Forward"},
    {0x10, "Backward"},
}};

inline constexpr std::array<NamedBit, 5> kModifiers{{
    {0x01, "Ctrl"},
    {0x02, "Shift"},
    {0x04, "Alt"},
    {0x08, "Left Windows"},
    {0x80, "Right Windows"},
}};

[[nodiscard]] constexpr const NamedBit* findNamedBit(const std::array<NamedBit, 5>& table, std::uint8_t bit) {
    for (const auto& entry : table) {
        if (entry.bit == bit) return &entry;
    }
    return nullptr;
}

}  // namespace kqm::macros
