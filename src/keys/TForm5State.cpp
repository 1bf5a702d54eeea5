/*
 * Turns key presses into the one-key dialog's field text and event line. Only the latest key is
 * kept until confirm returns it or cancel drops it.
 */
#include "keys/TForm5State.h"

#include "keys/KeyCode.h"
#include "keys/KeyTable.h"

namespace kqm::keys {

std::string keyEventLine(std::uint8_t virtualKey, KeyEventKind kind) {
    const KeyTableEntry& entry = keyTableEntry(virtualKey);
    // A press line carries 82 and a release line carries 02, placed ahead of the key's usage in
    // hex.
    const char* marker = kind == KeyEventKind::Press ? "82" : "02";
    return std::string(entry.name) + " CODE:" + marker + hexByte(entry.usage);
}

void TForm5State::keyPressed(std::uint8_t virtualKey) {
    field_ = keyNameOf(virtualKey);
    line_ = keyEventLine(virtualKey, wanted_);
    captured_ = true;
}

std::optional<OneKeyResult> TForm5State::confirm() const {
    if (!captured_) {
        return std::nullopt;
    }
    return OneKeyResult{field_, line_};
}

void TForm5State::cancel() {
    captured_ = false;
    field_.clear();
    line_.clear();
}

}  // namespace kqm::keys
