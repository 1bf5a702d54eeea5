#pragma once
// Typed reading of one section of a configuration, keeping a list of every key that was asked for but is
// missing or does not hold what it should. The document must outlive the reader.

#include <string>
#include <string_view>
#include <vector>

#include "skin/IniDocument.h"

namespace kqm::skin {

enum class KeyProblemKind {
    Missing,     ///< the key (or its whole section) is not there
    NotInteger,  ///< the value is not a decimal integer
    OutOfRange,  ///< an integer outside the values the key allows (it was clamped)
};

struct KeyProblem {
    std::string key;
    KeyProblemKind kind = KeyProblemKind::Missing;
    std::string value;  ///< the value found, empty for a missing key
    friend bool operator==(const KeyProblem&, const KeyProblem&) = default;
};

/// "Web_X: missing", "Size_A: not an integer (\"1O\")" — for test failures and diagnostics.
[[nodiscard]] std::string describe(const KeyProblem& problem);

class ConfigReader {
public:
    ConfigReader(const IniDocument& document, std::string_view section);

    /// The integer value of key; `fallback` (and a problem noted) when it is missing or not an integer.
    [[nodiscard]] int integer(std::string_view key, int fallback = 0);

    /// As integer(), then limited to min..max; a value outside is noted as OutOfRange only when
    /// `reportClamp` is set (some keys are clamped as a matter of course).
    [[nodiscard]] int integerIn(std::string_view key, int min, int max, int fallback, bool reportClamp);

    /// The text value of key; `fallback` (and a problem noted) when it is missing.
    [[nodiscard]] std::string text(std::string_view key, std::string_view fallback = {});

    /// Every problem met so far, in the order the keys were asked for.
    [[nodiscard]] const std::vector<KeyProblem>& problems() const { return problems_; }

private:
    const IniDocument::Section* section_;
    std::vector<KeyProblem> problems_;
};

}  // namespace kqm::skin
