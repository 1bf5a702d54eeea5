#pragma once
// The hidden switch shared by the engineer page's logo and the fire page's background: every fifth
// double-click while locked asks for an access code; the right code unlocks, any double-click while
// unlocked locks again. One flag and one counter serve both pictures. Plain C++.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kqm::shell {

/// The code the engineer page's logo asks for, and the one of the fire page's background.
inline constexpr std::string_view kEngineerAccessCode = "TorvaleQXMRB";
inline constexpr std::string_view kFirePageAccessCode = "TorvaleQX";
inline constexpr int kDoubleClicksPerPrompt = 5;

class EngineerUnlock {
public:
    /// Asks for the access code; no value when the prompt was cancelled.
    using PasswordPrompt = std::function<std::optional<std::string>()>;

    /// One double-click on an unlock picture whose access code is `accessCode`. Returns the flag after it;
    /// the caller shows or hides its picture's controls by it.
    bool doubleClicked(std::string_view accessCode, const PasswordPrompt& prompt);

    [[nodiscard]] bool unlocked() const { return unlocked_; }
    /// Double-clicks counted while locked, on either picture.
    [[nodiscard]] std::uint64_t doubleClicks() const { return doubleClicks_; }

private:
    bool unlocked_ = false;
    std::uint64_t doubleClicks_ = 0;
};

}  // namespace kqm::shell
