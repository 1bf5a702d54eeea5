#include "device/MouseTransactions.h"

#include <algorithm>
#include <array>

namespace kqm::device {

DevInfo MouseTransactions::readDevInfo(StoredIds expected, StoredIds reserve) {
    DevInfo info;
    info.identity = protocol_.identifyChip();
    if (!info.identity.identified()) return info;
    if (!info.identity.memoryAccessible()) {
        reloadAndLeave();
        protocol_.link().release();
        info.outcome = DevInfoOutcome::ChipRefused;
        return info;
    }
    std::array<std::uint8_t, 2> ids{};
    protocol_.readMemory(kStoredIdsAddress, ids, /*quiet=*/true);
    info.storedIds = {ids[0], ids[1]};
    if (idsAccepted(info.storedIds, expected, reserve)) {
        info.outcome = DevInfoOutcome::Accepted;
    } else {
        reloadAndLeave();
        info.outcome = DevInfoOutcome::IdsRefused;
    }
    return info;
}

bool MouseTransactions::readAll(std::span<std::uint8_t, kMemorySize> image) {
    const bool read = protocol_.readMemory(0x000, image);
    reloadAndLeave();
    return read;
}

WriteOutcome MouseTransactions::writeRanges(const std::vector<MemoryRange>& ranges) {
    if (!protocol_.link().isOpen()) return WriteOutcome::NoDevice;
    const auto identity = protocol_.identifyChip();
    if (!identity.identified()) return WriteOutcome::Abandoned;
    WriteOutcome outcome = WriteOutcome::NotWritable;
    if (identity.memoryAccessible()) {
        outcome = WriteOutcome::Written;
        for (const auto& range : ranges) {
            if (!protocol_.writeMemory(range.address, range.bytes)) outcome = WriteOutcome::SetupRefused;
        }
    }
    reloadAndLeave();
    return outcome;
}

WriteOutcome MouseTransactions::writeImage(std::span<const std::uint8_t, kMemorySize> image) {
    const auto written = writeRange(0x000, image);
    if (written != WriteOutcome::Written) return written;
    switch (repeatedWriteEEPROM(image.first<kVerifiedSize>())) {
        case VerifyOutcome::Equal:
        case VerifyOutcome::EqualAfterRewrite: return WriteOutcome::Verified;
        case VerifyOutcome::Different: return WriteOutcome::VerifyFailed;
        case VerifyOutcome::NotChecked: break;
    }
    return WriteOutcome::Unverified;
}

VerifyOutcome MouseTransactions::repeatedWriteEEPROM(std::span<const std::uint8_t, kVerifiedSize> expected) {
    const std::array<std::uint8_t, kVerifiedSize> a = [&] {
        std::array<std::uint8_t, kVerifiedSize> copy{};
        std::copy(expected.begin(), expected.end(), copy.begin());
        return copy;
    }();
    const auto identity = protocol_.identifyChip();
    if (!identity.identified()) return VerifyOutcome::NotChecked;
    if (!identity.memoryAccessible()) {
        reloadAndLeave();
        return VerifyOutcome::NotChecked;
    }
    std::array<std::uint8_t, kVerifiedSize> b{};
    protocol_.readMemory(0x000, b);
    if (a == b) {
        reloadAndLeave();
        return VerifyOutcome::Equal;
    }
    protocol_.writeMemory(0x000, a);
    protocol_.reload();
    protocol_.readMemory(0x000, b);
    const bool equalNow = a == b;
    reloadAndLeave();
    return equalNow ? VerifyOutcome::EqualAfterRewrite : VerifyOutcome::Different;
}

}  // namespace kqm::device
