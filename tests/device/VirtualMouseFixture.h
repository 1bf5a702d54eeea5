#pragma once
// A virtual mouse holding factory image 1 behind a virtual transport, with the link, the protocol and
// the transactions over it; waits are counted, not spent.

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "config/FactoryImages.h"
#include "device/CommandProtocol.h"
#include "device/MouseLink.h"
#include "device/MouseTransactions.h"
#include "device/VirtualTransport.h"

namespace kqm::device::testing {

struct VirtualRig {
    std::shared_ptr<VirtualMouse> mouse = std::make_shared<VirtualMouse>(config::factoryImage(1));
    VirtualTransport transport;
    MouseLink link{transport};
    CountingSleeper sleeper;
    CommandProtocol protocol{link, sleeper};
    MouseTransactions transactions{protocol};

    explicit VirtualRig(bool open = true) {
        transport.addMouse(mouse);
        if (open && !link.openMouse()) throw std::runtime_error("the virtual mouse was not found");
    }

    /// Command codes the editor sent, in order.
    [[nodiscard]] std::vector<std::uint8_t> commands() const {
        std::vector<std::uint8_t> out;
        for (const auto& f : mouse->sentFrames()) out.push_back(f[1]);
        return out;
    }
    [[nodiscard]] long count(Command c) const {
        const auto all = commands();
        return std::count(all.begin(), all.end(), static_cast<std::uint8_t>(c));
    }
};

}  // namespace kqm::device::testing
