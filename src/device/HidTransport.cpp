/*
 * Default behaviour for transports that override only enumerate and open.
 */
#include "device/HidTransport.h"

namespace kqm::device {

int HidTransport::countOpenable() {
    int count = 0;
    for (const auto& info : enumerate()) {
        // Each handle is a temporary, so every opened interface is closed again before the next
        // one is opened.
        if (open(info.path)) ++count;
    }
    return count;
}

bool HidTransport::permissionDenied(const std::string&) { return false; }

std::string HidTransport::lockPath(const std::string& path) { return path.starts_with('/') ? path : std::string(); }

}  // namespace kqm::device
