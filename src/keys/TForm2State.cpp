#include "keys/TForm2State.h"

#include <algorithm>
#include <array>

namespace kqm::keys {
namespace {

// Keys that never become the combination's key: the Windows keys and the modifier keys themselves
// (generic, left and right), whose own press is not always reported as held.
constexpr std::array<std::uint8_t, 11> kSwallowedKeys{0x5B, 0x5C, 0x10, 0x11, 0x12, 0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5};

}  // namespace

KeyCapture TForm2State::keyPressed(std::uint8_t virtualKey, HeldModifiers held) {
    captured_.reset();
    refreshField();
    if (held.shift || held.ctrl || held.alt || std::ranges::find(kSwallowedKeys, virtualKey) != kSwallowedKeys.end()) {
        return KeyCapture::Swallowed;
    }
    captured_ = keyTableEntry(virtualKey);
    refreshField();
    return KeyCapture::Captured;
}

void TForm2State::setModifierChecked(Modifier modifier, bool checked) {
    const std::uint8_t bit = modifierInfo(modifier).bit;
    checkedBits_ = static_cast<std::uint8_t>(checked ? (checkedBits_ | bit) : (checkedBits_ & ~bit));
    refreshField();
}

void TForm2State::clear() {
    checkedBits_ = 0;
    captured_.reset();
    field_.clear();
}

AssemblyKeyResult TForm2State::confirm() const {
    return {field_, KeyCode(function_type::Keyboard, checkedBits_, keyUsage())};
}

bool TForm2State::isChecked(Modifier modifier) const { return (checkedBits_ & modifierInfo(modifier).bit) != 0; }

// The field always reads the checked modifiers in the order Ctrl, Shift, Alt, Win, then the key.
void TForm2State::refreshField() {
    field_ = modifierText(checkedBits_, false);
    if (captured_) {
        if (!field_.empty()) {
            field_ += '+';
        }
        field_ += captured_->name;
    }
}

}  // namespace kqm::keys
