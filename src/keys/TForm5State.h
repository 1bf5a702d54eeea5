#pragma once
// The state of the one-key dialog TForm5: the macro editor asks for one key press or release; the dialog shows the
// pressed key's name and makes the event line "<name> CODE:82<usage>" (press) or "...CODE:02<usage>"
// (release). Every key counts, modifiers included.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kqm::keys {

// Language keys of the dialog's title and its two labels.
struct TForm5StateTexts {
    static constexpr std::string_view title = "Str520";   // "Input One Key"
    static constexpr std::string_view ok = "Str511";      // "OK"
    static constexpr std::string_view cancel = "Str512";  // "Cancel"
};

enum class KeyEventKind : std::uint8_t { Press, Release };

struct [[nodiscard]] OneKeyResult {
    std::string name;  // the key field's text
    std::string line;  // "F5 CODE:823E"
};

class TForm5State {
public:
    explicit TForm5State(KeyEventKind wanted) : wanted_(wanted) {}

    // A key pressed in the key field; it replaces any key captured before.
    void keyPressed(std::uint8_t virtualKey);
    // OK: the captured key, or none when no key was pressed (the editor then changes nothing).
    [[nodiscard]] std::optional<OneKeyResult> confirm() const;
    // Cancel: empty field, no key; the dialog stays open.
    void cancel();

    [[nodiscard]] const std::string& keyFieldText() const { return field_; }
    [[nodiscard]] const std::string& line() const { return line_; }
    [[nodiscard]] bool hasKey() const { return captured_; }
    [[nodiscard]] KeyEventKind wanted() const { return wanted_; }

private:
    KeyEventKind wanted_;
    bool captured_ = false;
    std::string field_;
    std::string line_;
};

// The event line of a key press or release as the macro editor writes it.
[[nodiscard]] std::string keyEventLine(std::uint8_t virtualKey, KeyEventKind kind);

}  // namespace kqm::keys
