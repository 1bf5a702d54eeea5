#include "device/HidTransport.h"

namespace kqm::device {

int HidTransport::countOpenable() {
    int count = 0;
    for (const auto& info : enumerate()) {
        if (open(info.path)) ++count;
    }
    return count;
}

}  // namespace kqm::device
