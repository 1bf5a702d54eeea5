#include "cli/GlobalOptions.h"

namespace kqm::cli {

GlobalOptions parseGlobalOptions(const std::vector<std::string>& args) {
    GlobalOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--virtual") {
            options.virtualMouse = true;
        } else if (a == "--virtual-state" || a.rfind("--virtual-state=", 0) == 0) {
            if (a == "--virtual-state") {
                if (i + 1 >= args.size()) {
                    options.error = "--virtual-state needs a file";
                    return options;
                }
                options.virtualState = args[++i];
            } else {
                options.virtualState = a.substr(std::string("--virtual-state=").size());
            }
        } else {
            options.command.push_back(a);
        }
    }
    if (options.virtualState && !options.virtualMouse) options.error = "--virtual-state goes with --virtual";
    return options;
}

}  // namespace kqm::cli
