#include "cli/MouseSession.h"

#include "config/FactoryImages.h"

namespace kqm::cli {

MouseSession::MouseSession(CliEnvironment& env)
    : env_(env), link_(env.transport), protocol_(link_, env.sleeper), transactions_(protocol_) {
    if (env_.showProgress) {
        protocol_.setHooks({[this](const device::ChunkProgress& p) {
                                if (p.quiet) return;
                                env_.err << '\r' << (p.writing ? "Writing " : "Reading ") << p.index + 1 << '/'
                                         << p.count << (p.index + 1 == p.count ? "\n" : "") << std::flush;
                            },
                            {}});
    }
}

ExitCode MouseSession::connect() {
    if (!link_.openMouse()) {
        env_.err << "No mouse found: no HID interface with the mouse's ids and 8-byte feature reports can be opened.\n"
                    "Run 'kqm2710ctl list' to see what is there (and check the permissions of /dev/hidraw*).\n";
        return kExitNoMouse;
    }
    devInfo_ = transactions_.readDevInfo(config::expectedIds(), env_.reserveIds);
    switch (devInfo_.outcome) {
        case device::DevInfoOutcome::Accepted: return kExitOk;
        case device::DevInfoOutcome::Abandoned:
            env_.err << "The mouse did not answer the identity request.\n";
            return kExitFailure;
        case device::DevInfoOutcome::ChipRefused:
            env_.err << "The mouse's controller does not offer a writable configuration memory; it is not used.\n";
            return kExitRefused;
        case device::DevInfoOutcome::IdsRefused:
            env_.err << "The mouse manufacturer or product id error: the mouse holds ids "
                     << int(devInfo_.storedIds.vendor) << ", " << int(devInfo_.storedIds.product) << ".\n";
            return kExitRefused;
    }
    return kExitFailure;
}

ExitCode MouseSession::readImage(config::DeviceImage& image) {
    if (const auto code = connect(); code != kExitOk) return code;
    if (!transactions_.readAll(image)) {
        env_.err << "Reading the mouse failed; nothing was read.\n";
        return kExitFailure;
    }
    return kExitOk;
}

ExitCode MouseSession::writeImage(const config::DeviceImage& image) {
    switch (transactions_.writeImage(image)) {
        case device::WriteOutcome::Verified:
        case device::WriteOutcome::Written: return kExitOk;
        case device::WriteOutcome::NoDevice: env_.err << "The mouse is gone.\n"; return kExitNoMouse;
        case device::WriteOutcome::Abandoned:
            env_.err << "The mouse did not answer the identity request; nothing was written.\n";
            return kExitWriteFailed;
        case device::WriteOutcome::NotWritable:
            env_.err << "The mouse's memory is not writable now; nothing was written.\n";
            return kExitWriteFailed;
        case device::WriteOutcome::SetupRefused: env_.err << "The mouse refused the write.\n"; return kExitWriteFailed;
        case device::WriteOutcome::VerifyFailed:
            env_.err << "Fail: the mouse's memory differs from what was written, even after writing it again.\n";
            return kExitWriteFailed;
        case device::WriteOutcome::Unverified:
            env_.err << "Written, but the mouse did not answer for the check; the write is not verified.\n";
            return kExitWriteFailed;
    }
    return kExitWriteFailed;
}

void MouseSession::leave() {
    protocol_.reload();
    protocol_.leave();
}

}  // namespace kqm::cli
