#pragma once
// The toolkit's key events as the desktop virtual-key codes (Windows numbering) that the key table and
// the key dialogs work with: a data table from Qt::Key to the code, the numeric pad read from the keypad
// modifier, and the modifier keys held at the press.

#include <QKeyEvent>
#include <cstdint>
#include <span>

#include "keys/TForm2State.h"

namespace kqm::keys::ui {

struct QtKeyMapping {
    int qtKey;            ///< a Qt::Key value
    std::uint8_t vk;      ///< the virtual-key code
    bool keypad = false;  ///< the row applies only with Qt::KeypadModifier
};

/// The whole table, for tests and for the macro recorder.
[[nodiscard]] std::span<const QtKeyMapping> qtKeyMappings();

/// The virtual-key code of a key: a keypad row when the keypad modifier is set and one exists, else the
/// plain row; 0x00 (the table's "None") for a key the table does not know. The generic Shift, Ctrl and
/// Alt codes (0x10..0x12) stand for either hand, as the desktop reports them to a dialog; the Windows keys
/// are told apart by the X11 key symbol when the event carries one (Super_R gives 0x5C).
[[nodiscard]] std::uint8_t virtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeVirtualKey = 0);
[[nodiscard]] std::uint8_t virtualKeyOf(const QKeyEvent& event);

/// Shift, Ctrl and Alt held at the press. A modifier key's own press counts as held, whatever the
/// platform puts into the event's modifier state.
[[nodiscard]] HeldModifiers heldModifiersOf(int qtKey, Qt::KeyboardModifiers modifiers);
[[nodiscard]] HeldModifiers heldModifiersOf(const QKeyEvent& event);

}  // namespace kqm::keys::ui
