#pragma once
// The options that come before (or among) a subcommand's words. They end at the first "--", and a word
// that is the value of the command's own option ("-o FILE") is never one of them.

#include <optional>
#include <string>
#include <vector>

namespace kqm::cli {

struct GlobalOptions {
    bool virtualMouse = false;
    std::optional<std::string> virtualState;  ///< file that keeps the virtual mouse's memory
    std::optional<std::string> hidrawNode;    ///< --hidraw: talk to this hidraw node only, without a search
    bool verbose = false;                     ///< --verbose: every feature report on stderr
    std::vector<std::string> command;         ///< the subcommand and its own arguments
    std::string error;                        ///< set when the options are wrong
};

[[nodiscard]] GlobalOptions parseGlobalOptions(const std::vector<std::string>& args);

}  // namespace kqm::cli
