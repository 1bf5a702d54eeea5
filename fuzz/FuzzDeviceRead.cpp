// The mouse's answers while the editor accepts it and reads its whole memory (readDevInfo, then readAll),
// from the fuzz input: what the editor takes is exactly what the mouse acknowledged.
#include <algorithm>
#include <cstdint>

#include "FuzzCheck.h"
#include "ScriptedMouse.h"
#include "config/FactoryImages.h"
#include "device/MouseTransactions.h"

namespace {

using namespace kqm;

/// The last acknowledged exchange of `command`.
const fuzz::SeenExchange* lastAcknowledged(const std::vector<fuzz::SeenExchange>& seen, device::Command command) {
    // Searching with reverse iterators finds the latest acknowledged exchange of the command, so
    // an earlier acknowledged one does not count; &*found turns the reverse iterator back into a
    // pointer to that element.
    const auto found = std::find_if(seen.rbegin(), seen.rend(), [&](const fuzz::SeenExchange& e) {
        return e.acknowledged && e.command() == static_cast<std::uint8_t>(command);
    });
    return found == seen.rend() ? nullptr : &*found;
}

// Holds each outcome of readDevInfo against what the mouse acknowledged: the identity against the
// last acknowledged Identify reply, and the stored ids against the last two-byte read at
// kStoredIdsAddress.
void checkDevInfo(const device::DevInfo& info, const device::MouseLink& link, const fuzz::ScriptedMouse& mouse,
                  device::StoredIds reserve) {
    const auto& seen = mouse.exchanges();
    if (info.identity.identified()) {
        // The identity is the acknowledged reply of the identify command.
        const auto* identify = lastAcknowledged(seen, device::Command::Identify);
        KQM_FUZZ_CHECK(identify != nullptr);
        KQM_FUZZ_CHECK(info.identity.marker == device::kIdentityMarker && identify->data[0] == info.identity.marker);
        KQM_FUZZ_CHECK(identify->data[1] == info.identity.flags && identify->data[2] == info.identity.chipModel);
    }
    const auto ids = fuzz::lastRead(seen, device::kStoredIdsAddress, 2);
    // The ids count as arrived only when that read's setup and its one chunk were both
    // acknowledged.
    const bool idsArrived = ids.setupAcknowledged && ids.chunksAcknowledged == 1;
    switch (info.outcome) {
        // Abandoned ends before any identity; ChipRefused must also have closed the link;
        // ReadFailed reached accessible memory but did not get the ids.
        case device::DevInfoOutcome::Abandoned: KQM_FUZZ_CHECK(!info.identity.identified()); break;
        case device::DevInfoOutcome::ChipRefused:
            KQM_FUZZ_CHECK(info.identity.identified() && !info.identity.memoryAccessible() && !link.isOpen());
            break;
        case device::DevInfoOutcome::ReadFailed: KQM_FUZZ_CHECK(info.identity.memoryAccessible() && !idsArrived); break;
        case device::DevInfoOutcome::IdsRefused:
        case device::DevInfoOutcome::Accepted: {
            KQM_FUZZ_CHECK(info.identity.memoryAccessible() && idsArrived);
            KQM_FUZZ_CHECK(info.storedIds.vendor == ids.bytes[0] && info.storedIds.product == ids.bytes[1]);
            // The accept rule is worked out again with the same expected ids and reserve pair, so
            // IdsRefused and Accepted must split exactly as idsAccepted does.
            const bool accepted = device::idsAccepted(info.storedIds, config::expectedIds(), reserve);
            KQM_FUZZ_CHECK(accepted == (info.outcome == device::DevInfoOutcome::Accepted));
            break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Static, so the factory image is built once for every fuzz input rather than on each call.
    static const config::DeviceImage held = config::factoryImage(1);
    fuzz::Script script(data, size);
    fuzz::ScriptedMouse mouse(script, held);
    fuzz::ScriptedTransport transport(mouse);
    device::MouseLink link(transport);
    link.setReportLogger([](bool sent, std::span<const std::uint8_t> report, int result) {
        // The logger sees the report as it went out, or the bytes that came back: never more.
        if (sent) {
            KQM_FUZZ_CHECK(report.size() == device::kFrameSize && (result == 0 || result == 1));
        } else {
            KQM_FUZZ_CHECK(result >= -1 && report.size() == static_cast<std::size_t>(std::max(result, 0)));
        }
    });
    device::CountingSleeper sleeper;
    device::CommandProtocol protocol(link, sleeper);
    device::MouseTransactions transactions(protocol);
    KQM_FUZZ_CHECK(link.openMouse());

    // The same reserve pair goes to readDevInfo and to checkDevInfo, so both apply one rule.
    const device::StoredIds reserve{0x12, 0x34};
    const auto info = transactions.readDevInfo(config::expectedIds(), reserve);
    checkDevInfo(info, link, mouse, reserve);

    // Only an accepted mouse has its whole memory read.
    if (info.outcome == device::DevInfoOutcome::Accepted) {
        std::array<std::uint8_t, device::kMemorySize> image{};
        const bool read = transactions.readAll(image);
        const auto capture = fuzz::lastRead(mouse.exchanges(), 0x000, device::kMemorySize);
        // Rounds up, so a short last chunk still counts: 1000 bytes in 64-byte chunks gives (1000
        // + 63) / 64 = 16.
        constexpr std::size_t kChunks = (device::kMemorySize + device::kChunkSize - 1) / device::kChunkSize;
        KQM_FUZZ_CHECK(read == (capture.setupAcknowledged && capture.chunksAcknowledged == kChunks));
        // The image holds what the acknowledged chunks brought and 0xFF after them, never anything else.
        const std::size_t n = std::min(capture.bytes.size(), image.size());
        KQM_FUZZ_CHECK(
            std::equal(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(n), capture.bytes.begin()));
        KQM_FUZZ_CHECK(std::all_of(image.begin() + static_cast<std::ptrdiff_t>(n), image.end(),
                                   [](std::uint8_t b) { return b == 0xFF; }));
    }

    KQM_FUZZ_CHECK(fuzz::bounded(mouse, 2));
    // The sleeps may add up to at most 15 ms for each set and each get the mouse saw.
    KQM_FUZZ_CHECK(sleeper.total() <= std::chrono::milliseconds(15) * (mouse.sets() + mouse.gets()));
    return 0;
}
