#pragma once
// The link to the mouse: finds its configuration interface among the HID interfaces, keeps the one open
// handle, and passes feature reports through it.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "device/DeviceIds.h"
#include "device/ExclusiveLock.h"
#include "device/HidTransport.h"

namespace kqm::device {

/// Why an interface is or is not the mouse's configuration interface.
enum class InterfaceVerdict { Match, CannotOpen, OtherVendor, OtherProduct, OtherVersion, OtherReportLength };

[[nodiscard]] std::string_view describe(InterfaceVerdict verdict);

/// Judges one interface against the ids searched for; `opened` tells whether its path could be opened.
[[nodiscard]] InterfaceVerdict judgeInterface(const HidInterfaceInfo& info, bool opened, const DeviceIds& wanted);

struct SurveyRow {
    HidInterfaceInfo info;
    InterfaceVerdict verdict = InterfaceVerdict::CannotOpen;
    bool chosen = false;  ///< the interface openMouse keeps (the last match)
};

class MouseLink {
public:
    explicit MouseLink(HidTransport& transport) : transport_(transport) {}

    /// Number of present HID interfaces that can be opened; the polling timer watches it change.
    [[nodiscard]] int countHidInterfaces() { return transport_.countOpenable(); }

    /// Searches every interface; the last one matching `wanted` (ids, version, report length) is kept
    /// open, every other handle is closed. Returns whether one was found. Any previous handle is released.
    [[nodiscard]] bool openMouse(const DeviceIds& wanted = kMouseIds);

    /// True when an interface with the vendor and product ids of `wanted` is present but none of them can
    /// be opened: this user lacks the permission (or another program holds the mouse). Opens and closes them.
    [[nodiscard]] bool mouseUnopenable(const DeviceIds& wanted = kMouseIds) { return !unopenableNodes(wanted).empty(); }
    /// The nodes (paths) of such a mouse when none of them can be opened; empty when there is none or one
    /// opens. Opens and closes them.
    [[nodiscard]] std::vector<std::string> unopenableNodes(const DeviceIds& wanted = kMouseIds);
    /// Every interface with the verdict openMouse would give it (opens and closes each).
    [[nodiscard]] std::vector<SurveyRow> survey(const DeviceIds& wanted = kMouseIds);

    [[nodiscard]] bool isOpen() const { return handle_ != nullptr; }
    /// Closes the handle and gives up the lock.
    void release();

    /// Takes the open mouse for this program alone, across processes, for a whole transaction: waits up
    /// to `wait` while another program holds it (see ExclusiveLock::lock for `waiting` and `between`).
    /// Nested: each Held needs its unlockMouse(); the lock goes with the last. A mouse with nothing to
    /// share (the virtual mouse of one process) is Held at once. Failed (the node cannot be locked at
    /// all) counts as taken, like Held, so that the caller may go on without the lock and say so.
    [[nodiscard]] LockOutcome lockMouse(std::chrono::milliseconds wait, Sleeper& sleeper,
                                        const std::function<void(const LockHolder&)>& waiting = {},
                                        const std::function<void()>& between = {});
    void unlockMouse();
    [[nodiscard]] bool mouseLocked() const { return lockDepth_ > 0; }
    /// Who held the mouse, or why it could not be locked, after lockMouse answered Busy or Failed.
    [[nodiscard]] const LockHolder& lockHolder() const { return lock_.holder(); }
    [[nodiscard]] const std::string& lockError() const { return lock_.error(); }
    /// True when another program holds the mouse right now (a lock taken and given back at once).
    [[nodiscard]] bool heldElsewhere(Sleeper& sleeper);

    /// Feature transfers of feature-report-length bytes; set answers whether the report went out, get
    /// the number of bytes received (-1 on failure or without a handle). Every report passes the logger.
    [[nodiscard]] bool setFeature(std::span<const std::uint8_t> report);
    [[nodiscard]] int getFeature(std::span<std::uint8_t> report);

    /// Sees every report sent (`sent` true) and received, with the call's result: 1/0 for a set, the byte
    /// count or -1 for a get. For bug reports from owners of real mice.
    using ReportLogger = std::function<void(bool sent, std::span<const std::uint8_t> report, int result)>;
    void setReportLogger(ReportLogger logger) { logger_ = std::move(logger); }

    [[nodiscard]] std::uint16_t vendorId() const { return vendorId_; }
    [[nodiscard]] std::uint16_t productId() const { return productId_; }
    [[nodiscard]] std::uint16_t version() const { return version_; }
    [[nodiscard]] std::uint16_t featureReportLength() const { return featureReportLength_; }
    [[nodiscard]] const std::string& path() const { return path_; }

private:
    HidTransport& transport_;
    std::unique_ptr<HidHandle> handle_;
    std::uint16_t vendorId_ = 0;
    std::uint16_t productId_ = 0;
    std::uint16_t version_ = 0;
    std::uint16_t featureReportLength_ = 0;
    std::string path_;
    ReportLogger logger_;
    ExclusiveLock lock_;
    int lockDepth_ = 0;
};

}  // namespace kqm::device
