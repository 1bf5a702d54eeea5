#include "cli/GlobalOptions.h"

#include <array>
#include <string_view>

#include "cli/Commands.h"

namespace kqm::cli {

namespace {

struct ValueOption {
    std::string_view name;
    std::string_view needs;  ///< what the error says is missing
    std::optional<std::string> GlobalOptions::*value;
};

constexpr std::array<ValueOption, 2> kValueOptions{{
    {"--virtual-state", "a file", &GlobalOptions::virtualState},
    {"--hidraw", "a device node (/dev/hidrawN)", &GlobalOptions::hidrawNode},
}};

}  // namespace

GlobalOptions parseGlobalOptions(const std::vector<std::string>& args) {
    GlobalOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--") {
            // Nothing after it is a global option. After the command's name, the command's own parser sees
            // it too and takes what follows as operands; before the name, it only ends the global options.
            auto rest = args.begin() + static_cast<std::ptrdiff_t>(i);
            if (options.command.empty()) ++rest;
            options.command.insert(options.command.end(), rest, args.end());
            break;
        }
        if (a == "--virtual") {
            options.virtualMouse = true;
            continue;
        }
        if (a == "--verbose") {
            options.verbose = true;
            continue;
        }
        bool taken = false;
        for (const auto& option : kValueOptions) {
            const std::string name(option.name);
            if (a == name) {
                if (i + 1 >= args.size() || args[i + 1] == "--") {
                    options.error = name + " needs " + std::string(option.needs);
                    return options;
                }
                options.*option.value = args[++i];
                taken = true;
            } else if (a.rfind(name + "=", 0) == 0) {
                options.*option.value = a.substr(name.size() + 1);
                taken = true;
            }
        }
        if (taken) continue;
        options.command.push_back(a);
        // The value of the command's own option is the command's, whatever it looks like: "-o --verbose"
        // names a file. "--" is never such a value: it ends the options.
        if (i + 1 < args.size() && args[i + 1] != "--" && takesNextWord(commandOptions(options.command), a)) {
            options.command.push_back(args[++i]);
        }
    }
    if (options.virtualState && !options.virtualMouse) options.error = "--virtual-state goes with --virtual";
    if (options.hidrawNode && options.virtualMouse) options.error = "--hidraw and --virtual exclude each other";
    if (options.hidrawNode && options.hidrawNode->empty())
        options.error = "--hidraw needs a device node (/dev/hidrawN)";
    return options;
}

}  // namespace kqm::cli
