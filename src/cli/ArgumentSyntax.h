#pragma once
// What a subcommand accepts: its options (flags and options with a value) and how many operands. Every
// word that starts with '-' must be one of the command's options ("-" alone is an operand: standard input
// or output); "--" ends the options, and is never the value of one ("-o --" lacks its file). Anything
// else is a usage error, never taken for a file name.

#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kqm::cli {

struct CommandOption {
    std::string_view name;       ///< "--output"
    std::string_view alias;      ///< "-o", or empty
    std::string_view valueName;  ///< "FILE" for an option with a value; empty for a flag
    [[nodiscard]] bool takesValue() const { return !valueName.empty(); }
};

struct CommandSyntax {
    std::span<const CommandOption> options;
    std::size_t minOperands = 0;
    std::size_t maxOperands = 0;
    std::string_view missingOperands;  ///< what the error says when there are too few operands
};

/// The words of a command line, sorted out.
struct ParsedArguments {
    std::vector<std::string> operands;
    std::map<std::string, std::string, std::less<>> options;  ///< by the option's long name; "" for a flag

    [[nodiscard]] bool has(std::string_view option) const { return options.find(option) != options.end(); }
    [[nodiscard]] std::optional<std::string> value(std::string_view option) const;
};

struct [[nodiscard]] ArgumentParse {
    ParsedArguments arguments;
    std::string error;  ///< empty when the words fit the syntax
    [[nodiscard]] bool ok() const { return error.empty(); }
};

[[nodiscard]] ArgumentParse parseArguments(std::span<const std::string> words, const CommandSyntax& syntax);

/// Whether `word` is one of `options` that takes the next word as its value ("--name=value" carries its
/// value in the same word).
[[nodiscard]] bool takesNextWord(std::span<const CommandOption> options, std::string_view word);

}  // namespace kqm::cli
