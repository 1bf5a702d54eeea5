// kqm2710ctl: the command-line tool for mice with the KQM2710 controller.

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <system_error>

#include "cli/Commands.h"
#include "cli/GlobalOptions.h"
#include "cli/Interruption.h"
#include "cli/ReportLog.h"
#include "cli/VirtualState.h"
#include "config/FactoryImages.h"
#include "device/ExclusiveLock.h"
#include "device/Sleeper.h"
#include "device/VirtualTransport.h"
#include "device/hid/HidapiTransport.h"
#include "device/hid/HidrawNode.h"

int main(int argc, char** argv) {
    using namespace kqm;
    const auto options = cli::parseGlobalOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!options.error.empty()) {
        std::cerr << "kqm2710ctl: " << options.error << '\n';
        return cli::kExitUsage;
    }

    device::RealSleeper sleeper;
    std::unique_ptr<device::HidTransport> transport;
    std::shared_ptr<device::VirtualMouse> mouse;
    device::ExclusiveLock stateLock;
    config::DeviceImage loadedState{};
    if (options.virtualMouse) {
        // The file that keeps a virtual mouse is that mouse for every process: its folder is locked from
        // before the memory is loaded until after it is kept again, so two runs never interleave.
        if (options.virtualState) {
            if (const auto code = cli::lockVirtualState(*options.virtualState, stateLock, sleeper, std::cerr);
                code != cli::kExitOk)
                return code;
        }
        auto state = options.virtualState ? cli::loadVirtualState(*options.virtualState)
                                          : cli::VirtualStateLoad::success({config::factoryImage(1)});
        if (!state.ok()) {
            std::cerr << "kqm2710ctl: " << state.detail << '\n';
            return cli::kExitBadFile;
        }
        loadedState = state.memory;
        mouse = std::make_shared<device::VirtualMouse>(state.memory);
        auto virtualTransport = std::make_unique<device::VirtualTransport>();
        virtualTransport->addMouse(mouse);
        transport = std::move(virtualTransport);
    } else if (options.hidrawNode) {
        auto node = std::make_unique<device::HidrawNodeTransport>(*options.hidrawNode);
        std::error_code error;
        if (!std::filesystem::exists(node->nodePath(), error)) {
            std::cerr << "kqm2710ctl: " << *options.hidrawNode << ": no such device node\n";
            return cli::kExitNoMouse;
        }
        if (!node->listedByUdev()) {
            std::cerr << "kqm2710ctl: udev does not list " << node->nodePath()
                      << "; its ids and report descriptor come from the node itself, its release number is unknown "
                         "and not checked.\n";
        }
        transport = std::move(node);
    } else {
        transport = std::make_unique<device::HidapiTransport>();
    }

    // Progress lines would tear the report lines apart.
    const bool progress = ::isatty(STDERR_FILENO) == 1 && !options.verbose;
    // SIGINT, SIGTERM and SIGHUP end the program at once until the first command goes to the mouse; from then
    // on they are counted, and the session stops or finishes cleanly (cli/Interruption.h).
    cli::Interruption interruption;
    const cli::InterruptionHandlers handlers(interruption);
    cli::CliEnvironment env{*transport, sleeper, std::cout, std::cerr, progress, {}, {}, &std::cin, &interruption};
    if (options.verbose) env.reportLogger = cli::reportPrinter(std::cerr);
    int code = cli::runCommand(options.command, env);
    if (interruption.interrupted() && code <= cli::kExitSignalBase) {
        // The signal came after the session had done its work (the command said what it did).
        std::cerr << "kqm2710ctl: interrupted by " << interruption.signalName() << " at the end.\n";
        code = interruption.exitCode();
    }

    if (mouse && options.virtualState) {
        if (const auto saved = cli::keepVirtualState(*options.virtualState, loadedState, mouse->memory()); !saved) {
            std::cerr << "kqm2710ctl: cannot keep the virtual mouse's memory: " << saved.detail << '\n';
            if (code == cli::kExitOk) code = cli::kExitFailure;
        }
    }
    return code;
}
