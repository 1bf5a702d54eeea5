/*
 * Carries out the mouse's command protocol over the link. exchange() sends one feature report
 * built by a callback, then polls feature replies until a whole one carries a nonzero status, and
 * repeats the whole report up to the timing's attempt count. sendCommand, readChunk, writeChunk
 * and pollButtons each build one kind of frame on it. readMemory and writeMemory send a setup
 * command, then move the range six bytes per chunk, asking the stop check and calling the hooks
 * before each chunk. frame_ is shared state: after an exchange that saw a status it holds the
 * mouse's reply, which readChunk, pollButtons and identifyChip read right afterwards.
 */
#include "device/CommandProtocol.h"

#include <algorithm>

namespace kqm::device {

namespace {
// Splits a value little-endian for the setup arguments: 0x0800 gives lo 0x00 and hi 0x08.
constexpr std::uint8_t lo(std::uint16_t v) { return static_cast<std::uint8_t>(v & 0xFF); }
constexpr std::uint8_t hi(std::uint16_t v) { return static_cast<std::uint8_t>(v >> 8); }
// Rounds up: 2048 bytes need (2048 + 5) / 6 = 342 chunks.
constexpr std::size_t chunkCount(std::size_t length) { return (length + kChunkSize - 1) / kChunkSize; }
}  // namespace

// A linear lookup in kChipModels; a model byte that is not listed gives 0, so memoryAccessible()
// is false for it.
std::uint8_t chipCodeOf(std::uint8_t model) {
    for (const auto& entry : kChipModels) {
        if (entry.model == model) return entry.chipCode;
    }
    return 0;
}

// With kCommandTiming a command gets at most 5 attempts of 5 gets each, 25 gets in all, with 10 ms
// after each set and after each get that showed no status. A nonzero status other than 0xCC ends
// that attempt's gets and starts a fresh attempt. The return is the last status seen: 0 when the
// final report did not go out or no whole reply came.
std::uint8_t CommandProtocol::exchange(const ExchangeTiming& timing, const std::function<void(CommandFrame&)>& build) {
    std::uint8_t status = 0;
    for (int attempt = 0; attempt < timing.attempts; ++attempt) {
        // Every get overwrites the frame, so each attempt builds it anew.
        frame_.fill(0);
        frame_[0] = kReportId;
        build(frame_);
        if (timing.beforeSet.count() > 0) sleeper_.sleep(timing.beforeSet);
        const bool sent = link_.setFeature(frame_);
        if (timing.afterSet.count() > 0) sleeper_.sleep(timing.afterSet);
        // This reset makes a set that failed on this attempt return 0 rather than the previous
        // attempt's status.
        status = 0;
        // A report that did not go out cannot be answered: reading now would only show the answer to the
        // previous command.
        for (int get = 0; sent && get < timing.getsPerAttempt; ++get) {
            if (timing.beforeGet.count() > 0) sleeper_.sleep(timing.beforeGet);
            // Only a whole reply is the mouse's: a failed or short get shows nothing, and the request's own
            // bytes (whose last one is a data byte for a write chunk) must never be read as a status.
            CommandFrame reply{};
            reply[0] = kReportId;
            const int got = link_.getFeature(reply);
            status = got == static_cast<int>(reply.size()) ? reply[7] : 0;
            if (status != 0) {
                // Only a reply with a status replaces the request in frame_, so callers read the
                // mouse's answer through frame().
                frame_ = reply;
                break;
            }
            if (timing.afterUnfinishedGet.count() > 0) sleeper_.sleep(timing.afterUnfinishedGet);
        }
        if (status == kStatusAck) return status;
    }
    return status;
}

bool CommandProtocol::sendCommand(Command command, std::uint8_t a0, std::uint8_t a1, std::uint8_t a2, std::uint8_t a3) {
    // Without an open link nothing is sent and nothing sleeps.
    if (!link_.isOpen()) return false;
    return exchange(kCommandTiming, [&](CommandFrame& f) {
               f[1] = static_cast<std::uint8_t>(command);
               f[2] = a0;
               f[3] = a1;
               f[4] = a2;
               f[5] = a3;
           }) == kStatusAck;
}

std::array<std::uint8_t, 7> CommandProtocol::readChunk() {
    std::array<std::uint8_t, 7> result;
    // A missing chunk is 0xFF throughout, so its status byte result[6] is 0xFF, not 0xCC, and
    // readMemory stops there.
    result.fill(0xFF);
    if (!link_.isOpen()) return result;
    const auto status =
        exchange(kReadChunkTiming, [](CommandFrame& f) { f[1] = static_cast<std::uint8_t>(Command::ReadChunk); });
    if (status == kStatusAck) {
        // This copies frame bytes 1..7: result[0..5] are the memory bytes and result[6] is the
        // status byte frame_[7].
        std::copy(frame_.begin() + 1, frame_.end(), result.begin());
        processEvents();
    }
    return result;
}

bool CommandProtocol::writeChunk(std::span<const std::uint8_t, kChunkSize> data) {
    if (!link_.isOpen()) return false;
    return exchange(kWriteChunkTiming, [&](CommandFrame& f) {
               f[1] = static_cast<std::uint8_t>(Command::WriteChunk);
               std::copy(data.begin(), data.end(), f.begin() + 2);  // the sixth byte sits in the status position
           }) == kStatusAck;
}

MemoryTransfer CommandProtocol::readMemory(std::uint16_t address, std::span<std::uint8_t> dest, bool quiet) {
    // The buffer is filled before the setup, so even a refused setup leaves dest all 0xFF.
    std::fill(dest.begin(), dest.end(), 0xFF);
    MemoryTransfer transfer{false, 0, chunkCount(dest.size())};
    // The length is cast to 16 bits for the setup's two length bytes; 2048 goes out as 0x00, 0x08.
    const auto length = static_cast<std::uint16_t>(dest.size());
    transfer.setupAccepted = sendCommand(Command::ReadSetup, lo(address), hi(address), lo(length), hi(length));
    if (!transfer.setupAccepted) return transfer;
    for (std::size_t i = 0; i < transfer.chunks; ++i) {
        const ChunkProgress progress{i, transfer.chunks, false, quiet};
        // The stop check comes before the hook, so a stopped read reports chunksDone for just the
        // chunks already taken.
        if (stopBefore(progress)) return transfer;
        beforeChunk(progress);
        processEvents();
        const auto chunk = readChunk();
        // chunk[6] is the status byte; anything but 0xCC ends the read with chunksDone short of
        // chunks.
        if (chunk[6] != kStatusAck) return transfer;
        const std::size_t offset = i * kChunkSize;
        // The last chunk is trimmed: of 2048 bytes, chunk 341 at offset 2046 copies only 2.
        const std::size_t n = std::min(kChunkSize, dest.size() - offset);
        std::copy_n(chunk.begin(), n, dest.begin() + static_cast<std::ptrdiff_t>(offset));
        ++transfer.chunksDone;
        processEvents();
    }
    return transfer;
}

MemoryTransfer CommandProtocol::writeMemory(std::uint16_t address, std::span<const std::uint8_t> source) {
    // In a short last chunk the bytes past the end still hold the previous chunk's (0xFF for a single
    // chunk); the mouse writes only up to the length it was given.
    std::array<std::uint8_t, kChunkSize> staging;
    staging.fill(0xFF);
    MemoryTransfer transfer{false, 0, chunkCount(source.size())};
    const auto length = static_cast<std::uint16_t>(source.size());
    transfer.setupAccepted = sendCommand(Command::WriteSetup, lo(address), hi(address), lo(length), hi(length));
    if (!transfer.setupAccepted) return transfer;
    for (std::size_t i = 0; i < transfer.chunks; ++i) {
        const ChunkProgress progress{i, transfer.chunks, true, false};
        if (stopBefore(progress)) return transfer;
        beforeChunk(progress);
        processEvents();
        const std::size_t offset = i * kChunkSize;
        const std::size_t n = std::min(kChunkSize, source.size() - offset);
        std::copy_n(source.begin() + static_cast<std::ptrdiff_t>(offset), n, staging.begin());
        processEvents();
        // A refused chunk ends the write; chunksDone counts only the chunks the mouse took before
        // it.
        if (!writeChunk(staging)) return transfer;
        ++transfer.chunksDone;
    }
    return transfer;
}

std::optional<std::uint16_t> CommandProtocol::pollButtons() {
    if (!link_.isOpen()) return std::nullopt;
    const auto status =
        exchange(kPollTiming, [](CommandFrame& f) { f[1] = static_cast<std::uint8_t>(Command::Identify); });
    if (status != kStatusAck) return std::nullopt;
    // Byte 6 is the high byte and byte 5 the low one: 0x01 at byte 5 and 0x02 at byte 6 give
    // 0x0201.
    return static_cast<std::uint16_t>(frame_[6] * 256 + frame_[5]);
}

Identity CommandProtocol::identifyChip() {
    Identity id;
    if (!link_.isOpen()) return id;
    // Enter comes first; a refusal here means no Identify was sent.
    if (!sendCommand(Command::Enter)) {
        id.outcome = IdentifyOutcome::EnterRefused;
        return id;
    }
    if (!sendCommand(Command::Identify)) {
        id.outcome = IdentifyOutcome::IdentifyRefused;
        return id;
    }
    // frame_ now holds the acknowledged Identify reply, which exchange copied there.
    id.marker = frame_[1];
    id.flags = frame_[2];
    id.chipModel = frame_[3];
    // Bit 2 of the flags byte: flags 0x06 sets eepromFlag, 0x02 does not.
    id.eepromFlag = (frame_[2] & 0x04) != 0;
    id.chipCode = chipCodeOf(frame_[3]);
    // Only the marker decides the outcome; an unlisted chip model still counts as Identified, with
    // chipCode 0.
    id.outcome = id.marker == kIdentityMarker ? IdentifyOutcome::Identified : IdentifyOutcome::BadMarker;
    return id;
}

}  // namespace kqm::device
