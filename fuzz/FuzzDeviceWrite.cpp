// The mouse's answers while the editor writes a whole image and checks it (writeImage), from the fuzz
// input: the report says no more than what the mouse acknowledged.
#include <algorithm>
#include <cstdint>

#include "FuzzCheck.h"
#include "ScriptedMouse.h"
#include "config/FactoryImages.h"
#include "device/MouseTransactions.h"

namespace {

using namespace kqm;

bool isCommand(const fuzz::SeenExchange& e, device::Command command) {
    return e.command() == static_cast<std::uint8_t>(command);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const config::DeviceImage held = config::factoryImage(2);   // what the mouse holds before
    static const config::DeviceImage image = config::factoryImage(1);  // what is written
    fuzz::Script script(data, size);
    fuzz::ScriptedMouse mouse(script, held);
    fuzz::ScriptedTransport transport(mouse);
    device::MouseLink link(transport);
    device::CountingSleeper sleeper;
    device::CommandProtocol protocol(link, sleeper);
    device::MouseTransactions transactions(protocol);
    KQM_FUZZ_CHECK(link.openMouse());

    const device::WriteReport report = transactions.writeImage(image);
    using device::WriteOutcome;

    const auto& seen = mouse.exchanges();
    const auto chunksSent = std::count_if(seen.begin(), seen.end(), [](const fuzz::SeenExchange& e) {
        return isCommand(e, device::Command::WriteChunk);
    });
    const auto chunksTaken = std::count_if(seen.begin(), seen.end(), [](const fuzz::SeenExchange& e) {
        return isCommand(e, device::Command::WriteChunk) && e.acknowledged;
    });
    const auto setupTaken = [&](std::uint16_t length) {
        return std::any_of(seen.begin(), seen.end(), [&](const fuzz::SeenExchange& e) {
            return isCommand(e, device::Command::WriteSetup) && e.acknowledged && e.address() == 0 &&
                   e.length() == length;
        });
    };

    // The whole-image write always ends with its check, and the mouse was open.
    KQM_FUZZ_CHECK(report.outcome != WriteOutcome::Written && report.outcome != WriteOutcome::NoDevice);
    if (device::nothingWritten(report.outcome)) KQM_FUZZ_CHECK(chunksSent == 0);
    KQM_FUZZ_CHECK(report.bytesWritten <= image.size() &&
                   report.bytesWritten <= static_cast<std::size_t>(chunksTaken) * device::kChunkSize);
    const bool wholeImageIn = report.outcome == WriteOutcome::Verified ||
                              report.outcome == WriteOutcome::VerifyFailed ||
                              report.outcome == WriteOutcome::Unverified;
    if (wholeImageIn) KQM_FUZZ_CHECK(report.bytesWritten == image.size() && setupTaken(device::kMemorySize));
    if (report.outcome == WriteOutcome::Interrupted) {
        KQM_FUZZ_CHECK(setupTaken(device::kMemorySize) || setupTaken(device::kVerifiedSize));
    }
    if (report.rewritten) KQM_FUZZ_CHECK(setupTaken(device::kVerifiedSize));

    // Verified: the last read-back of the first 256 bytes was whole and equal to the image.
    const auto check = fuzz::lastRead(seen, 0x000, device::kVerifiedSize);
    constexpr std::size_t kChunks = (device::kVerifiedSize + device::kChunkSize - 1) / device::kChunkSize;
    const bool checkWhole = check.setupAcknowledged && check.chunksAcknowledged == kChunks;
    const auto first = image.begin();
    const auto end = image.begin() + device::kVerifiedSize;
    if (report.outcome == WriteOutcome::Verified) {
        KQM_FUZZ_CHECK(checkWhole && std::equal(first, end, check.bytes.begin()));
    }
    KQM_FUZZ_CHECK(report.differs.has_value() == (report.outcome == WriteOutcome::VerifyFailed));
    if (report.differs) {
        // The range is where the last read-back differs: its ends differ, nothing outside it does.
        const auto [low, high] = *report.differs;
        KQM_FUZZ_CHECK(checkWhole && low <= high && high < device::kVerifiedSize);
        KQM_FUZZ_CHECK(check.bytes[low] != image[low] && check.bytes[high] != image[high]);
        KQM_FUZZ_CHECK(std::equal(first, first + static_cast<std::ptrdiff_t>(low), check.bytes.begin()));
        KQM_FUZZ_CHECK(std::equal(first + static_cast<std::ptrdiff_t>(high) + 1, end,
                                  check.bytes.begin() + static_cast<std::ptrdiff_t>(high) + 1));
    }

    KQM_FUZZ_CHECK(fuzz::bounded(mouse, 2));
    KQM_FUZZ_CHECK(sleeper.total() <= std::chrono::milliseconds(15) * (mouse.sets() + mouse.gets()));
    return 0;
}
