/*
 * Runs whole configuration-mode transactions on the mouse through the command protocol. Each one
 * that identifies the chip through enter ends with reload and leave, except readDevInfo on
 * Accepted. In that case the mouse stays in configuration mode for the readAll that follows.
 * readAll does no identify of its own: it reads, then reloads and leaves. writeImage chains
 * writeRanges with repeatedWriteEEPROM and folds both results into one report.
 */
#include "device/MouseTransactions.h"

#include <algorithm>
#include <array>

namespace kqm::device {

Identity MouseTransactions::enter() {
    const auto identity = protocol_.identifyChip();
    // An enter command that got no answer may still have reached the mouse, and a wrong marker came from
    // a device that took it: whatever failed, the mouse is not left in configuration mode.
    if (identity.outcome != IdentifyOutcome::NoDevice && !identity.identified()) reloadAndLeave();
    return identity;
}

// The outcome stays Abandoned when enter did not identify the mouse, and enter has already sent
// reload and leave where they were due.
DevInfo MouseTransactions::readDevInfo(StoredIds expected, StoredIds reserve) {
    DevInfo info;
    info.identity = enter();
    if (!info.identity.identified()) return info;
    if (!info.identity.memoryAccessible()) {
        reloadAndLeave();
        protocol_.link().release();
        info.outcome = DevInfoOutcome::ChipRefused;
        return info;
    }
    std::array<std::uint8_t, 2> ids{};
    // The stored ids are the two bytes at kStoredIdsAddress, checked as a pair against the
    // expected and reserve pairs.
    if (!protocol_.readMemory(kStoredIdsAddress, ids, /*quiet=*/true).complete()) {
        reloadAndLeave();  // ids that did not arrive can be neither accepted nor refused
        info.outcome = DevInfoOutcome::ReadFailed;
        return info;
    }
    info.storedIds = {ids[0], ids[1]};
    // On Accepted nothing is reloaded or left, so the mouse stays in configuration mode for the
    // caller's readAll.
    if (idsAccepted(info.storedIds, expected, reserve)) {
        info.outcome = DevInfoOutcome::Accepted;
    } else {
        reloadAndLeave();
        info.outcome = DevInfoOutcome::IdsRefused;
    }
    return info;
}

namespace {

// Compares only up to the shorter span's length and returns the first and last differing offsets,
// or nullopt when they all agree. For a = {1,2,3,4} and b = {1,9,3,8} it gives {1, 3}, with the
// equal byte at offset 2 inside the range.
std::optional<ByteRange> differingRange(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
    std::optional<ByteRange> range;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i] == b[i]) continue;
        if (!range) range = ByteRange{i, i};
        range->last = i;
    }
    return range;
}

}  // namespace

bool MouseTransactions::readAll(std::span<std::uint8_t, kMemorySize> image) {
    // Relies on the mouse already being in configuration mode, as readDevInfo leaves it on
    // Accepted. Reload and leave follow whether or not every chunk arrived.
    const bool read = protocol_.readMemory(0x000, image).complete();
    reloadAndLeave();
    return read;
}

WriteReport MouseTransactions::writeRanges(const std::vector<MemoryRange>& ranges) {
    WriteReport report;
    if (!protocol_.link().isOpen()) return report;
    const auto identity = enter();
    // The outcome moves forward as each stage passes, so an early return reports the stage that
    // stopped it.
    report.outcome = WriteOutcome::Abandoned;
    if (!identity.identified()) return report;
    report.outcome = WriteOutcome::NotWritable;
    if (identity.memoryAccessible()) {
        report.outcome = WriteOutcome::Written;
        for (const auto& range : ranges) {
            const auto transfer = protocol_.writeMemory(range.address, range.bytes);
            // bytesDone gives what the transfer acknowledged of this range, so bytesWritten sums
            // over the ranges up to the one that broke off.
            report.bytesWritten += transfer.bytesDone(range.bytes.size());
            if (transfer.complete()) continue;
            // Chunks already taken stay in the mouse: past the first of them it holds a mix.
            const bool anyIn = report.bytesWritten > 0 || transfer.setupAccepted;
            report.outcome = anyIn ? WriteOutcome::Interrupted : WriteOutcome::SetupRefused;
            break;
        }
    }
    reloadAndLeave();
    return report;
}

WriteReport MouseTransactions::writeImage(std::span<const std::uint8_t, kMemorySize> image) {
    WriteReport report = writeRange(0x000, image);
    // Only a closed link skips the check; every other outcome, failed ones included, still runs
    // it.
    if (report.outcome == WriteOutcome::NoDevice) return report;
    // The transaction always ends with the check of the first 256 bytes.
    const VerifyResult check = repeatedWriteEEPROM(image.first<kVerifiedSize>());
    report.rewritten = check.rewritten;
    if (report.outcome != WriteOutcome::Written) {
        // A failed write stays failed; a rewrite by the check made a mix of what was nothing.
        if (check.rewritten) report.outcome = WriteOutcome::Interrupted;
        return report;
    }
    switch (check.outcome) {
        case VerifyOutcome::Equal:
        case VerifyOutcome::EqualAfterRewrite: report.outcome = WriteOutcome::Verified; break;
        case VerifyOutcome::Different:
            report.outcome = WriteOutcome::VerifyFailed;
            report.differs = check.differs;
            break;
        case VerifyOutcome::NotChecked:
        case VerifyOutcome::ReadBackFailed: report.outcome = WriteOutcome::Unverified; break;
    }
    return report;
}

bool MouseTransactions::identifyForCheck() {
    const auto identity = enter();
    if (!identity.identified()) return false;
    if (identity.memoryAccessible()) return true;
    reloadAndLeave();
    return false;
}

VerifyResult MouseTransactions::readBack(std::span<const std::uint8_t, kMemorySize> expected) {
    VerifyResult result;
    // A mouse that did not identify as writable leaves the result NotChecked.
    if (!identifyForCheck()) return result;
    std::array<std::uint8_t, kMemorySize> held{};
    const bool read = protocol_.readMemory(0x000, held).complete();
    reloadAndLeave();
    if (!read) {
        result.outcome = VerifyOutcome::ReadBackFailed;
        return result;
    }
    result.differs = differingRange(expected, held);
    result.outcome = result.differs ? VerifyOutcome::Different : VerifyOutcome::Equal;
    return result;
}

VerifyResult MouseTransactions::repeatedWriteEEPROM(std::span<const std::uint8_t, kVerifiedSize> expected) {
    // The expected bytes are copied into an array so that they compare whole with the read-back
    // and can be written from it.
    std::array<std::uint8_t, kVerifiedSize> a{};
    std::copy(expected.begin(), expected.end(), a.begin());
    VerifyResult result;
    if (!identifyForCheck()) return result;
    std::array<std::uint8_t, kVerifiedSize> b{};
    if (!protocol_.readMemory(0x000, b).complete()) {
        reloadAndLeave();
        result.outcome = VerifyOutcome::ReadBackFailed;
        return result;
    }
    if (a == b) {
        reloadAndLeave();
        result.outcome = VerifyOutcome::Equal;
        return result;
    }
    const auto rewrite = protocol_.writeMemory(0x000, a);
    // This counts as rewritten once the setup was accepted, even if the write then broke off.
    result.rewritten = rewrite.setupAccepted;
    // Reload is sent between the rewrite and the second read, inside the same session, and leave
    // only follows after that read.
    protocol_.reload();
    const bool readAgain = protocol_.readMemory(0x000, b).complete();
    reloadAndLeave();
    if (!readAgain) {
        result.outcome = VerifyOutcome::ReadBackFailed;
    } else if (a == b) {
        result.outcome = VerifyOutcome::EqualAfterRewrite;
    } else {
        result.outcome = VerifyOutcome::Different;
        result.differs = differingRange(a, b);
    }
    return result;
}

}  // namespace kqm::device
