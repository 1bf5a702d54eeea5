#pragma once
// What a command reads from a file operand or from standard input ("-"): a profile of 2048 bytes
// (write, dump, export, diff) or a JSON profile (import, export, diff). Every failure is said on the
// command's error stream, with the command's name.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/MouseSession.h"

namespace kqm::cli {

struct [[nodiscard]] InputBytes {
    int code = kExitOk;
    std::vector<std::uint8_t> bytes;
    std::string name;  ///< for messages: the path, or "standard input"
};

/// At most `maxBytes` from the start of the file `operand`, or from standard input when it is "-".
[[nodiscard]] InputBytes readInputBytes(const std::string& operand, std::size_t maxBytes, CliEnvironment& env,
                                        std::string_view command);

/// A profile's 2048 bytes from a file or standard input, checked for the profile mark before the mouse
/// is touched.
[[nodiscard]] InputBytes readProfileInput(const std::string& operand, CliEnvironment& env, std::string_view command);

}  // namespace kqm::cli
