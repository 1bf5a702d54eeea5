#pragma once
// The HID surface the editor needs: list the HID interfaces, open one, and set or get a feature report
// on it. Byte 0 of every report buffer is the report id; lengths include it.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace kqm::device {

struct HidInterfaceInfo {
    std::string path;  ///< what open() takes
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    std::uint16_t version = 0;  ///< the device's release number
    /// Feature report length in bytes (+1 with report ids) of the top-level collection holding the mouse's
    /// report id, else the longest of the interface; 0 = unknown or none
    std::uint16_t featureReportLength = 0;
    int interfaceNumber = -1;
    std::string product;       ///< product string, for people; may be empty
    bool versionKnown = true;  ///< false when the system does not tell the release number (`version` is then 0)
};

/// An open interface.
class HidHandle {
public:
    virtual ~HidHandle() = default;
    /// Sends `report` (byte 0 = report id) as a feature report; true when the system call succeeded.
    [[nodiscard]] virtual bool setFeature(std::span<const std::uint8_t> report) = 0;
    /// Fetches a feature report; byte 0 holds the report id on entry. Returns the number of bytes the
    /// device gave (report id included), -1 when the call failed. Bytes past that count are not the
    /// device's: a reply shorter than asked is no reply.
    [[nodiscard]] virtual int getFeature(std::span<std::uint8_t> report) = 0;
};

class HidTransport {
public:
    virtual ~HidTransport() = default;
    /// Every HID interface present now.
    [[nodiscard]] virtual std::vector<HidInterfaceInfo> enumerate() = 0;
    /// Opens an interface by path; null when it cannot be opened.
    [[nodiscard]] virtual std::unique_ptr<HidHandle> open(const std::string& path) = 0;

    /// The number of present interfaces that can be opened (each is opened and closed at once).
    [[nodiscard]] virtual int countOpenable();

    /// True when the interface is there but this user lacks the permission to open it (for reading and
    /// writing); false when it may be opened or fails for another reason.
    [[nodiscard]] virtual bool permissionDenied(const std::string& path);

    /// The file every program locks while it talks to the interface at `path` (its device node); empty
    /// when there is nothing to share with other processes.
    [[nodiscard]] virtual std::string lockPath(const std::string& path);
};

}  // namespace kqm::device
