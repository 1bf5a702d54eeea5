/*
 * Carries one command-line command's exchange with the mouse. The environment's transport is
 * wrapped by a MouseLink, a CommandProtocol and MouseTransactions, built in that order. connect
 * opens, locks and identifies the mouse, and readImage reads its memory after connect. writeImage
 * and writeParameters run their write inside writing(), so an interrupt signal decides the exit
 * code. The explain functions and recovery turn each outcome into plain messages and an exit code,
 * and leave releases a mouse left in configuration mode.
 */
#include "cli/MouseSession.h"

#include <vector>

#include "cli/TerminalText.h"
#include "cli/UdevRules.h"
#include "config/Backups.h"
#include "config/FactoryImages.h"

namespace kqm::cli {

MouseSession::MouseSession(CliEnvironment& env)
    : env_(env), link_(env.transport), protocol_(link_, env.sleeper), transactions_(protocol_) {
    if (env_.reportLogger) link_.setReportLogger(env_.reportLogger);
    if (env_.interruption != nullptr) {
        // Every chunk transfer asks the interruption whether to stop.
        protocol_.setStopCheck([this](const device::ChunkProgress&) { return env_.interruption->stopTransfer(); });
    }
    if (env_.showProgress) {
        // Each chunk not marked quiet overwrites one line using '\r', from "Reading 1/8" to
        // "Reading 8/8", and the line ends after the last chunk. The second hook is left empty.
        protocol_.setHooks({[this](const device::ChunkProgress& p) {
                                if (p.quiet) return;
                                env_.err << '\r' << (p.writing ? "Writing " : "Reading ") << p.index + 1 << '/'
                                         << p.count << (p.index + 1 == p.count ? "\n" : "") << std::flush;
                            },
                            {}});
    }
}

// Steps run in order: open, lock, let signals stop the session, identify. An outcome outside the
// switch gives kExitFailure.
ExitCode MouseSession::connect(RefusedIds refused) {
    if (!link_.openMouse()) return explainNoMouse();
    if (const auto code = takeMouse(); code != kExitOk) return code;
    // From the first command to the mouse on, a signal stops the session cleanly (the mouse is let go)
    // instead of ending the program; until then it ends the program as without handlers.
    if (env_.interruption != nullptr && env_.interruption->phase() == TransferPhase::Idle)
        env_.interruption->setPhase(TransferPhase::Reading);
    devInfo_ = transactions_.readDevInfo(config::expectedIds(), env_.reserveIds);
    if (const auto stopped = stopAfterIdentity()) return *stopped;
    switch (devInfo_.outcome) {
        case device::DevInfoOutcome::Accepted: return kExitOk;
        case device::DevInfoOutcome::Abandoned:
            env_.err << "The mouse did not answer the identity request.\n";
            return kExitFailure;
        case device::DevInfoOutcome::ReadFailed:
            env_.err << "Reading the mouse failed: the ids it holds did not arrive. Nothing was read or written.\n";
            return kExitFailure;
        case device::DevInfoOutcome::ChipRefused:
            env_.err << "The mouse's controller does not offer a writable configuration memory; it is not used.\n";
            return kExitRefused;
        case device::DevInfoOutcome::IdsRefused:
            if (refused == RefusedIds::Accept) {
                env_.err << "The mouse holds ids " << int(devInfo_.storedIds.vendor) << ", "
                         << int(devInfo_.storedIds.product) << ", which are refused; restoring it all the same.\n";
                // Identify again, taking these ids, so that the mouse waits in configuration mode as accepted.
                devInfo_ = transactions_.readDevInfo(devInfo_.storedIds, env_.reserveIds);
                if (const auto stopped = stopAfterIdentity()) return *stopped;
                // Only an Accepted second identity counts as connected; any other outcome gives
                // kExitFailure with no message of its own.
                return devInfo_.outcome == device::DevInfoOutcome::Accepted ? kExitOk : kExitFailure;
            }
            env_.err
                << "The mouse manufacturer or product id error: the mouse holds ids " << int(devInfo_.storedIds.vendor)
                << ", " << int(devInfo_.storedIds.product)
                << ".\nRestoring a factory configuration (kqm2710ctl restore factory1) gives it accepted ids again.\n";
            return kExitRefused;
    }
    return kExitFailure;
}

std::string inUseText(std::string_view mouse, const device::LockHolder& holder) {
    const std::string who = device::describe(holder);
    return std::string(mouse) + " is in use by another program" + (who.empty() ? "" : " (" + who + ")");
}

// The wait message shows kLockWait in whole seconds (20000 ms gives 20). A lock that cannot be
// taken at all only adds a note and the command goes on. Only Busy, meaning another program still
// holds the mouse after the wait, releases the link and gives kExitBusy.
ExitCode MouseSession::takeMouse() {
    // Held until the session ends: every exchange of the command is one transaction for other programs.
    const auto outcome = link_.lockMouse(kLockWait, env_.sleeper, [this](const device::LockHolder& holder) {
        env_.err << inUseText("The mouse", holder) << "; waiting up to " << kLockWait.count() / 1000
                 << " seconds for it.\n"
                 << std::flush;
    });
    if (outcome == device::LockOutcome::Failed) {
        env_.err << "Note: the mouse cannot be locked against other programs (" << link_.lockError()
                 << "); going on without the lock.\n";
    }
    if (outcome != device::LockOutcome::Busy) return kExitOk;
    env_.err << inUseText("The mouse", link_.lockHolder()) << "; nothing was done. Try again when it has finished.\n";
    link_.release();
    return kExitBusy;
}

std::optional<ExitCode> MouseSession::stopAfterIdentity() {
    if (!interrupted()) return std::nullopt;
    // Only an accepted identity leaves the mouse in configuration mode, so only then is leave()
    // needed before stopping.
    if (devInfo_.outcome == device::DevInfoOutcome::Accepted) leave();  // it waited in configuration mode
    return stoppedBySignal("nothing was read or written.");
}

ExitCode MouseSession::explainNoMouse() {
    std::vector<std::string> denied;
    // Collects each interface that could not be opened for lack of permission and that has the
    // mouse's ids or no ids at all (0, 0). Any such path gives kExitPermission with the udev
    // steps; otherwise kExitNoMouse.
    for (const auto& row : link_.survey()) {
        const auto& info = row.info;
        // A node udev does not list and this user may not open tells no ids: it may be the mouse.
        const bool idsUnknown = info.vendorId == 0 && info.productId == 0;
        const bool mouseIds =
            info.vendorId == device::kMouseIds.vendorId && info.productId == device::kMouseIds.productId;
        if (row.verdict == device::InterfaceVerdict::CannotOpen && (mouseIds || idsUnknown) &&
            env_.transport.permissionDenied(info.path)) {
            denied.push_back(info.path);
        }
    }
    if (!denied.empty()) {
        env_.err << "Permission denied: the mouse is connected, but this user may not open";
        for (const auto& path : denied) env_.err << ' ' << terminalText(path);
        env_.err << ".\nInstall the udev rule that lets the user at the computer open it (the package installs "
                 << kUdevRulesFileName
                 << "; without the package run\n  kqm2710ctl print-udev-rules | sudo tee /etc/udev/rules.d/"
                 << kUdevRulesFileName
                 << "),\nthen run 'sudo udevadm control --reload' and 'sudo udevadm trigger', and unplug the mouse and "
                    "plug it in again.\n";
        return kExitPermission;
    }
    env_.err << "No mouse found: no HID interface with the mouse's ids and 8-byte feature reports can be opened.\n"
                "Run 'kqm2710ctl list' to see what is there.\n";
    return kExitNoMouse;
}

ExitCode MouseSession::readImage(config::DeviceImage& image, RefusedIds refused) {
    if (const auto code = connect(refused); code != kExitOk) return code;
    const bool read = transactions_.readAll(image);
    // The signal is checked before the read's result, so an interrupted read reports the signal,
    // not a read failure.
    if (interrupted()) return stoppedBySignal("the read was stopped; nothing was written.");
    if (!read) {
        env_.err << "Reading the mouse failed; nothing was read.\n";
        return kExitFailure;
    }
    return kExitOk;
}

namespace {

// Fills positions 4, 3 and 2 of "0x000" with the low three hex digits. For example, 0x1A3 gives
// "0x1A3" and 5 gives "0x005".
std::string hexOffset(std::size_t offset) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text = "0x000";
    for (std::size_t i = 0; i < 3; ++i) text[4 - i] = kDigits[(offset >> (4 * i)) & 0xF];
    return text;
}

std::string rangeText(const device::ByteRange& range) {
    // The last byte is inclusive. A one-byte range names a single byte; otherwise both ends are
    // shown.
    return range.first == range.last ? "byte " + hexOffset(range.first)
                                     : "bytes " + hexOffset(range.first) + " to " + hexOffset(range.last);
}

}  // namespace

std::string MouseSession::recovery() const {
    // backupPath_ is set only by a successful keepBackup, so the advice names a backup only when
    // this session made one.
    if (backupPath_.empty())
        return "Write it again, or restore a factory image (kqm2710ctl restore factory1) to bring the mouse to a "
               "known state.\n";
    return "The settings the mouse held before this write are kept in " + backupPath_ +
           ";\n'kqm2710ctl rollback' writes them back, 'kqm2710ctl restore factory1' brings the mouse to a known "
           "state.\n";
}

ExitCode MouseSession::keepBackup(const config::DeviceImage& before, std::string_view writer) {
    config::BackupStore store;
    const auto kept = store.keep(before, writer);
    // On failure the caller must not write, and the message points to --no-backup.
    if (!kept) {
        env_.err << "Cannot keep the mouse's settings before writing: " << kept.file.detail
                 << "\nNothing was written. Give --no-backup to write without keeping them.\n";
        return kExitFailure;
    }
    backupPath_ = kept.path.string();
    return kExitOk;
}

ExitCode MouseSession::explainWrite(const device::WriteReport& report, std::size_t size, std::string_view what) {
    // Verified and Written both give kExitOk. Failures before any byte went in say nothing was
    // written. The others add the recovery advice, since the mouse may hold partly new settings.
    // NoDevice gives kExitNoMouse and every other failure kExitWriteFailed.
    switch (report.outcome) {
        case device::WriteOutcome::Verified:
        case device::WriteOutcome::Written: return kExitOk;
        case device::WriteOutcome::NoDevice:
            env_.err << "The mouse is gone; nothing was written.\n";
            return kExitNoMouse;
        case device::WriteOutcome::Abandoned:
            env_.err << "The mouse did not answer the identity request; nothing was written.\n";
            return kExitWriteFailed;
        case device::WriteOutcome::NotWritable:
            env_.err << "The mouse's memory is not writable now; nothing was written.\n";
            return kExitWriteFailed;
        case device::WriteOutcome::SetupRefused:
            env_.err << "The mouse refused the write; nothing was written.\n";
            return kExitWriteFailed;
        case device::WriteOutcome::Interrupted:
            env_.err << "The write was interrupted after " << report.bytesWritten << " of " << size
                     << " bytes: the mouse may hold a mix of old and new settings.\n"
                     << recovery();
            return kExitWriteFailed;
        case device::WriteOutcome::VerifyFailed:
            // differs is optional; without it, the message says only "bytes".
            env_.err << "Written, but " << (report.differs ? rangeText(*report.differs) : std::string("bytes"))
                     << " read back differ from " << what << (report.rewritten ? ", also after writing them again" : "")
                     << ".\n"
                     << recovery();
            return kExitWriteFailed;
        case device::WriteOutcome::Unverified:
            env_.err << "Written, but the check could not read the mouse back: the write is not verified.\n"
                     << recovery();
            return kExitWriteFailed;
    }
    return kExitWriteFailed;
}

ExitCode MouseSession::stoppedBySignal(std::string_view what) {
    // Reached only after interrupted() was true, so interruption is set. The exit code is 128 plus
    // the signal's number.
    env_.err << "kqm2710ctl: interrupted by " << env_.interruption->signalName() << "; " << what << '\n';
    return static_cast<ExitCode>(env_.interruption->exitCode());
}

template <typename Write>
ExitCode MouseSession::writing(Write&& write) {
    // With no interruption, the write simply runs. A signal that came earlier prevents the write.
    // During the write the phase is Writing, and afterwards it is Reading again. A second signal
    // (count above 1) reports the write as abandoned; a single one says whether the finished write
    // succeeded.
    if (env_.interruption == nullptr) return write();
    if (interrupted()) return stoppedBySignal("nothing was written.");
    env_.interruption->setPhase(TransferPhase::Writing);
    const ExitCode code = write();
    env_.interruption->setPhase(TransferPhase::Reading);
    if (!interrupted()) return code;
    if (env_.interruption->count() > 1) return stoppedBySignal("the write was abandoned at the second signal.");
    return stoppedBySignal(code == kExitOk ? "it came during the write, which was completed and verified first."
                                           : "it came during the write, which ended as said above.");
}

ExitCode MouseSession::writeImage(const config::DeviceImage& image) {
    return writing([&] { return writeAndCheckImage(image); });
}

ExitCode MouseSession::writeParameters(const config::DeviceImage& image) {
    return writing([&] { return writeAndCheckParameters(image); });
}

ExitCode MouseSession::writeAndCheckImage(const config::DeviceImage& image) {
    if (const auto code = explainWrite(transactions_.writeImage(image), image.size(), "the file"); code != kExitOk)
        return code;
    // The mouse checks only its first 256 bytes; the tool reads back everything it wrote.
    const auto check = transactions_.readBack(image);
    // Equal, even after one rewrite, is success. A differing range is named, and a read back that
    // failed or was not done leaves everything past the first 256 bytes unverified.
    switch (check.outcome) {
        case device::VerifyOutcome::Equal:
        case device::VerifyOutcome::EqualAfterRewrite: return kExitOk;
        case device::VerifyOutcome::Different:
            env_.err << "Written, but " << (check.differs ? rangeText(*check.differs) : std::string("bytes"))
                     << " read back differ from the file.\n"
                     << recovery();
            return kExitWriteFailed;
        case device::VerifyOutcome::NotChecked:
        case device::VerifyOutcome::ReadBackFailed:
            env_.err << "Written; the first 256 bytes were verified, but the rest could not be read back.\n"
                     << recovery();
            return kExitWriteFailed;
    }
    return kExitWriteFailed;
}

ExitCode MouseSession::writeAndCheckParameters(const config::DeviceImage& image) {
    // Only the first kVerifiedSize bytes are taken, so the image must hold at least that many.
    // They are written from offset 0, then repeatedWriteEEPROM checks them the way the mouse's own
    // check does.
    const auto parameters = std::span<const std::uint8_t>(image).first<device::kVerifiedSize>();
    const auto written = transactions_.writeRange(0, parameters);
    if (const auto code = explainWrite(written, parameters.size(), "the settings"); code != kExitOk) return code;
    const auto check = transactions_.repeatedWriteEEPROM(parameters);
    switch (check.outcome) {
        case device::VerifyOutcome::Equal:
        case device::VerifyOutcome::EqualAfterRewrite: return kExitOk;
        case device::VerifyOutcome::Different:
            env_.err << "Written, but " << (check.differs ? rangeText(*check.differs) : std::string("bytes"))
                     << " read back differ from the settings, also after writing them again.\n"
                     << recovery();
            return kExitWriteFailed;
        case device::VerifyOutcome::NotChecked:
        case device::VerifyOutcome::ReadBackFailed:
            env_.err << "Written, but the check could not read the mouse back: the change is not verified.\n"
                     << recovery();
            return kExitWriteFailed;
    }
    return kExitWriteFailed;
}

void MouseSession::leave() {
    // The mouse is told to reload before it is told to leave. stopAfterIdentity relies on this to
    // release a mouse waiting in configuration mode.
    protocol_.reload();
    protocol_.leave();
}

}  // namespace kqm::cli
