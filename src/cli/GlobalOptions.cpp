#include "cli/GlobalOptions.h"

#include <array>
#include <string_view>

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
                if (i + 1 >= args.size()) {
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
        if (!taken) options.command.push_back(a);
    }
    if (options.virtualState && !options.virtualMouse) options.error = "--virtual-state goes with --virtual";
    if (options.hidrawNode && options.virtualMouse) options.error = "--hidraw and --virtual exclude each other";
    if (options.hidrawNode && options.hidrawNode->empty())
        options.error = "--hidraw needs a device node (/dev/hidrawN)";
    return options;
}

}  // namespace kqm::cli
