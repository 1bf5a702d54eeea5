#pragma once
// The command-line tool's way to the mouse: find it, check its identity, read or write it, and say
// in plain words what went wrong.

#include <chrono>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "cli/ExitCode.h"
#include "cli/Interruption.h"
#include "config/DeviceImage.h"
#include "device/CommandProtocol.h"
#include "device/HidTransport.h"
#include "device/MouseLink.h"
#include "device/MouseTransactions.h"
#include "device/Sleeper.h"

namespace kqm::cli {

struct CliEnvironment {
    device::HidTransport& transport;
    device::Sleeper& sleeper;
    std::ostream& out;
    std::ostream& err;
    bool showProgress = false;  ///< chunk progress on err (for a terminal)
    device::StoredIds reserveIds{};
    device::MouseLink::ReportLogger reportLogger{};  ///< sees every feature report of the session (--verbose)
    std::istream* in = nullptr;                      ///< standard input, for a file named "-"
    /// The interrupt signals of this run; a session tells it whether it reads or writes. nullptr: none.
    Interruption* interruption = nullptr;
};

/// "The mouse is in use by another program (kqm2710ctl, process 4321)": `mouse` names the mouse, the
/// holder is named where the system tells it.
[[nodiscard]] std::string inUseText(std::string_view mouse, const device::LockHolder& holder);

class MouseSession {
public:
    explicit MouseSession(CliEnvironment& env);

    /// Opens the mouse and checks its identity; on success the mouse waits in configuration mode for a
    /// read (readImage) or is to be left with leave().
    /// A mouse whose stored ids are refused is taken anyway with RefusedIds::Accept: restoring it is the
    /// way back.
    enum class RefusedIds : std::uint8_t { Refuse, Accept };
    [[nodiscard]] ExitCode connect(RefusedIds refused = RefusedIds::Refuse);
    /// connect(), then the whole memory.
    [[nodiscard]] ExitCode readImage(config::DeviceImage& image, RefusedIds refused = RefusedIds::Refuse);
    /// Writes the whole image with verification (the mouse must have been accepted by connect()).
    [[nodiscard]] ExitCode writeImage(const config::DeviceImage& image);
    /// Writes the parameter sections (the first 256 bytes of the image) and verifies them the way the
    /// mouse's own check does (read back, one rewrite when they differ).
    [[nodiscard]] ExitCode writeParameters(const config::DeviceImage& image);
    // After an interrupt signal (env.interruption), connect, readImage, writeImage and writeParameters stop
    // as cli/Interruption.h says, say what the mouse holds, and return 128 + the signal's number.
    void leave();

    /// Keeps `before`, what the mouse holds now, as the newest backup ahead of a write by `writer`; a
    /// failure to keep it is said and stops the command (kExitFailure), as nothing may be written then.
    [[nodiscard]] ExitCode keepBackup(const config::DeviceImage& before, std::string_view writer);
    /// The backup made before this session's write, if any.
    [[nodiscard]] const std::string& backupPath() const { return backupPath_; }

    [[nodiscard]] const device::DevInfo& devInfo() const { return devInfo_; }
    [[nodiscard]] device::MouseLink& link() { return link_; }

    /// How long a command waits for another program to let go of the mouse: longer than a whole write
    /// with its checks takes.
    static constexpr std::chrono::milliseconds kLockWait{20000};

private:
    /// Takes the opened mouse for this command alone; kExitBusy (said) when another program kept it.
    [[nodiscard]] ExitCode takeMouse();
    /// Says why no mouse could be opened: no interface with its ids, or one this user may not open.
    [[nodiscard]] ExitCode explainNoMouse();
    /// Says what a write left in the mouse; kExitOk when every byte went in.
    [[nodiscard]] ExitCode explainWrite(const device::WriteReport& report, std::size_t size, std::string_view what);
    /// What brings the mouse back after a failed write: the backup, else a factory image.
    [[nodiscard]] std::string recovery() const;
    [[nodiscard]] ExitCode writeAndCheckImage(const config::DeviceImage& image);
    [[nodiscard]] ExitCode writeAndCheckParameters(const config::DeviceImage& image);
    /// Runs a write in the writing phase; a signal during it decides the exit code.
    template <typename Write>
    [[nodiscard]] ExitCode writing(Write&& write);

    [[nodiscard]] bool interrupted() const { return env_.interruption != nullptr && env_.interruption->interrupted(); }
    /// After an identity check: when a signal came, the mouse is let go and the command stops.
    [[nodiscard]] std::optional<ExitCode> stopAfterIdentity();
    /// Says that a signal stopped the command, and what was done; 128 + its number.
    [[nodiscard]] ExitCode stoppedBySignal(std::string_view what);

    CliEnvironment& env_;
    device::MouseLink link_;
    device::CommandProtocol protocol_;
    device::MouseTransactions transactions_;
    device::DevInfo devInfo_;
    std::string backupPath_;
};

}  // namespace kqm::cli
