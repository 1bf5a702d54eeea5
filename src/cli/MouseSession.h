#pragma once
// The command-line tool's way to the mouse: find it, check its identity, read or write it, and say
// in plain words what went wrong.

#include <ostream>

#include "cli/ExitCode.h"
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
};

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
    void leave();

    [[nodiscard]] const device::DevInfo& devInfo() const { return devInfo_; }
    [[nodiscard]] device::MouseLink& link() { return link_; }

private:
    CliEnvironment& env_;
    device::MouseLink link_;
    device::CommandProtocol protocol_;
    device::MouseTransactions transactions_;
    device::DevInfo devInfo_;
};

}  // namespace kqm::cli
