/*
 * Sorts the words after a subcommand's name into operands and options by that command's syntax,
 * and stops at the first word that does not fit, with a message the person reads. parseArguments
 * reads the words once, from left to right. It finds each option word by its long name or its
 * alias through findOption and stores it under its long name, so has() and value() find it however
 * it was typed. takesNextWord does the same lookup for a caller that must know whether the next
 * word is an option's value.
 */
#include "cli/ArgumentSyntax.h"

#include <algorithm>

namespace kqm::cli {

// A flag that was given yields an empty string here, not nullopt, because flags are stored with ""
// as their value.
std::optional<std::string> ParsedArguments::value(std::string_view option) const {
    const auto found = options.find(option);
    if (found == options.end()) return std::nullopt;
    return found->second;
}

namespace {

const CommandOption* findOption(const CommandSyntax& syntax, std::string_view word) {
    const auto found = std::find_if(syntax.options.begin(), syntax.options.end(), [&](const CommandOption& option) {
        // The alias test is skipped when the alias is empty, so an option without an alias is
        // found only by its long name.
        return word == option.name || (!option.alias.empty() && word == option.alias);
    });
    return found == syntax.options.end() ? nullptr : &*found;
}

}  // namespace

bool takesNextWord(std::span<const CommandOption> options, std::string_view word) {
    const auto found = std::find_if(options.begin(), options.end(), [&](const CommandOption& option) {
        return word == option.name || (!option.alias.empty() && word == option.alias);
    });
    return found != options.end() && found->takesValue();
}

ArgumentParse parseArguments(std::span<const std::string> words, const CommandSyntax& syntax) {
    ArgumentParse parse;
    auto& out = parse.arguments;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // Operands are every word after "--", the word "-" alone, an empty word and any word not
        // starting with '-'. So "-" lands in operands and "-o" does not.
        if (optionsEnded || word == "-" || word.empty() || word.front() != '-') {
            out.operands.push_back(word);
            continue;
        }
        if (word == "--") {
            optionsEnded = true;
            continue;
        }
        // "--name=value" gives the value in the same word.
        const auto equals = word.rfind("--", 0) == 0 ? word.find('=') : std::string::npos;
        const std::string name = word.substr(0, equals);
        const CommandOption* option = findOption(syntax, name);
        if (option == nullptr) {
            parse.error = "unknown option '" + name + "'";
            return parse;
        }
        const std::string key(option->name);
        // Duplicates are found by long name, so "-o a --output b" is refused as given twice.
        if (out.has(key)) {
            parse.error = "'" + key + "' is given twice";
            return parse;
        }
        if (!option->takesValue()) {
            if (equals != std::string::npos) {
                parse.error = "'" + key + "' takes no value";
                return parse;
            }
            out.options.emplace(key, std::string());
        } else if (equals != std::string::npos) {
            out.options.emplace(key, word.substr(equals + 1));
        } else if (i + 1 < words.size() && words[i + 1] != "--") {
            out.options.emplace(key, words[++i]);
        } else {
            // The message names the option as it was typed, e.g. "'-o' needs FILE".
            parse.error = "'" + name + "' needs " + std::string(option->valueName);
            return parse;
        }
    }
    // Counts are checked only after every word has parsed. Too many operands names the first extra
    // one, at index maxOperands: with a maximum of 1 and operands "a b", the message quotes 'b'.
    if (out.operands.size() > syntax.maxOperands) {
        parse.error = "unexpected argument '" + out.operands[syntax.maxOperands] + "'";
    } else if (out.operands.size() < syntax.minOperands) {
        parse.error = syntax.missingOperands.empty() ? std::string("an argument is missing")
                                                     : std::string(syntax.missingOperands);
    }
    return parse;
}

}  // namespace kqm::cli
