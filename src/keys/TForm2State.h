#pragma once
// The state of the key combination dialog TForm2: one captured key and four modifier check boxes, shown together
// in the read-only key field ("Ctrl+Shift+A"). Modifiers are chosen only with the check boxes; pressing
// a modifier or Windows key, or any key while Shift, Ctrl or Alt is held, captures nothing. Confirm
// gives the field's text and the keyboard code "02" + modifier bits + usage.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "keys/KeyCode.h"
#include "keys/KeyTable.h"
#include "keys/Modifiers.h"

namespace kqm::keys {

// The modifier keys held while a key was pressed.
struct HeldModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// Language keys of the dialog's title and its two labels.
struct TForm2StateTexts {
    static constexpr std::string_view title = "Str500";    // "Assembly Key"
    static constexpr std::string_view confirm = "Str501";  // "Confirm"
    static constexpr std::string_view clear = "Str502";    // "Clear"
};

enum class KeyCapture : std::uint8_t { Captured, Swallowed };

struct [[nodiscard]] AssemblyKeyResult {
    std::string name;  // the key field's text
    KeyCode code;      // type 0x02
};

class TForm2State {
public:
    // A key pressed in the key field (desktop virtual-key code). Any key captured before is forgotten
    // first, even when this one is swallowed.
    KeyCapture keyPressed(std::uint8_t virtualKey, HeldModifiers held);
    // A check box set or cleared; a call that does not change the box changes nothing.
    void setModifierChecked(Modifier modifier, bool checked);
    // The Clear label: empty field, no key, all boxes cleared; the dialog stays open.
    void clear();
    // The Confirm label: the result handed to the button being assigned.
    [[nodiscard]] AssemblyKeyResult confirm() const;

    [[nodiscard]] const std::string& keyFieldText() const { return field_; }
    [[nodiscard]] bool isChecked(Modifier modifier) const;
    [[nodiscard]] std::uint8_t modifierBits() const { return checkedBits_; }
    [[nodiscard]] bool hasKey() const { return captured_.has_value(); }
    [[nodiscard]] std::string_view keyName() const { return captured_ ? captured_->name : std::string_view{}; }
    [[nodiscard]] std::uint8_t keyUsage() const { return captured_ ? captured_->usage : std::uint8_t{0}; }

private:
    void refreshField();

    std::uint8_t checkedBits_ = 0;
    std::optional<KeyTableEntry> captured_;
    std::string field_;
};

}  // namespace kqm::keys
