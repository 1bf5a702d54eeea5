#pragma once
// The mouse's command protocol: 8-byte feature reports with report id 4 carrying a command; the mouse
// marks the report with status 0xCC when it has done it. On top of it: chunked reads and writes of the
// 2048-byte configuration memory and the identity check every transaction begins with.

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "device/MouseLink.h"
#include "device/Sleeper.h"

namespace kqm::device {

inline constexpr std::uint8_t kReportId = 0x04;
inline constexpr std::uint8_t kStatusAck = 0xCC;
inline constexpr std::uint8_t kIdentityMarker = 0xAA;
inline constexpr std::uint8_t kWritableChipCode = 0x98;
inline constexpr std::size_t kFrameSize = 8;
inline constexpr std::size_t kChunkSize = 6;

using CommandFrame = std::array<std::uint8_t, kFrameSize>;

enum class Command : std::uint8_t {
    Enter = 0x01,
    Leave = 0x02,
    Identify = 0x03,
    ReadSetup = 0x04,
    ReadChunk = 0x05,
    WriteSetup = 0x06,
    WriteChunk = 0x07,
    Reload = 0x08,
};

/// Waits and retries of one kind of exchange.
struct ExchangeTiming {
    std::chrono::milliseconds beforeSet;
    std::chrono::milliseconds afterSet;
    int getsPerAttempt;
    std::chrono::milliseconds beforeGet;
    std::chrono::milliseconds afterUnfinishedGet;
    int attempts;
};

inline constexpr ExchangeTiming kCommandTiming{std::chrono::milliseconds(0), std::chrono::milliseconds(10), 5,
                                               std::chrono::milliseconds(0), std::chrono::milliseconds(10), 5};
inline constexpr ExchangeTiming kReadChunkTiming{std::chrono::milliseconds(0), std::chrono::milliseconds(5), 5,
                                                 std::chrono::milliseconds(0), std::chrono::milliseconds(5), 5};
inline constexpr ExchangeTiming kWriteChunkTiming{std::chrono::milliseconds(0), std::chrono::milliseconds(10), 5,
                                                  std::chrono::milliseconds(0), std::chrono::milliseconds(5),  5};
inline constexpr ExchangeTiming kPollTiming{std::chrono::milliseconds(5), std::chrono::milliseconds(0), 10,
                                            std::chrono::milliseconds(5), std::chrono::milliseconds(0), 10};

/// The chip model byte of the identity reply and the chip code it stands for.
struct ChipModel {
    std::uint8_t model;
    std::uint8_t chipCode;
};
inline constexpr std::array<ChipModel, 3> kChipModels{{{0x35, 0x90}, {0x75, 0x99}, {0xFD, 0x98}}};
[[nodiscard]] std::uint8_t chipCodeOf(std::uint8_t model);

enum class IdentifyOutcome {
    NoDevice,         ///< no handle open
    EnterRefused,     ///< command 1 not acknowledged
    IdentifyRefused,  ///< command 3 not acknowledged
    BadMarker,        ///< reply byte 1 not 0xAA; no further command is sent
    Identified,
};

struct Identity {
    IdentifyOutcome outcome = IdentifyOutcome::NoDevice;
    std::uint8_t marker = 0;
    std::uint8_t flags = 0;      ///< reply byte 2
    std::uint8_t chipModel = 0;  ///< reply byte 3
    bool eepromFlag = false;
    std::uint8_t chipCode = 0;
    /// The transaction went on past the identity check (a leave command is owed).
    [[nodiscard]] bool identified() const { return outcome == IdentifyOutcome::Identified; }
    /// The memory may be read and written.
    [[nodiscard]] bool memoryAccessible() const { return identified() && eepromFlag && chipCode == kWritableChipCode; }
};

/// Where a chunked transfer is, for the window that shows progress and keeps itself responsive.
struct ChunkProgress {
    std::size_t index = 0;  ///< 0-based chunk about to be transferred
    std::size_t count = 0;
    bool writing = false;
    bool quiet = false;  ///< no loading window wanted
};

struct ProtocolHooks {
    /// Before each chunk (the window re-shows its loading window unless `quiet`).
    std::function<void(const ChunkProgress&)> beforeChunk;
    /// Wherever the window should handle its pending events.
    std::function<void()> processEvents;
};

/// Asked before each chunk of a transfer; true stops the transfer there (the tool's answer to an
/// interrupt signal). A stopped transfer is an incomplete one, as if the mouse had not taken that chunk.
using StopCheck = std::function<bool(const ChunkProgress&)>;

/// How far a memory transfer got.
struct [[nodiscard]] MemoryTransfer {
    bool setupAccepted = false;  ///< the mouse took the read or write setup
    std::size_t chunksDone = 0;  ///< chunks acknowledged before the first that failed
    std::size_t chunks = 0;      ///< chunks of the whole range
    [[nodiscard]] bool complete() const { return setupAccepted && chunksDone == chunks; }
    /// Bytes transferred before the first failure.
    [[nodiscard]] std::size_t bytesDone(std::size_t length) const { return std::min(length, chunksDone * kChunkSize); }
};

class CommandProtocol {
public:
    CommandProtocol(MouseLink& link, Sleeper& sleeper) : link_(link), sleeper_(sleeper) {}

    void setHooks(ProtocolHooks hooks) { hooks_ = std::move(hooks); }
    void setStopCheck(StopCheck stop) { stop_ = std::move(stop); }
    [[nodiscard]] MouseLink& link() { return link_; }

    /// Sends a command with four argument bytes (frame bytes 2..5); true when acknowledged with 0xCC.
    [[nodiscard]] bool sendCommand(Command command, std::uint8_t a0 = 0, std::uint8_t a1 = 0, std::uint8_t a2 = 0,
                                   std::uint8_t a3 = 0);
    /// The next 6 memory bytes and the status, all 0xFF when no chunk arrived.
    [[nodiscard]] std::array<std::uint8_t, 7> readChunk();
    [[nodiscard]] bool writeChunk(std::span<const std::uint8_t, kChunkSize> data);

    /// Reads `dest.size()` bytes from `address` in 6-byte chunks. A chunk that is not acknowledged ends
    /// the read (the mouse's read position would no longer match ours); what was not read stays 0xFF.
    [[nodiscard]] MemoryTransfer readMemory(std::uint16_t address, std::span<std::uint8_t> dest, bool quiet = false);
    /// Writes `source` at `address` in 6-byte chunks. A chunk that is not acknowledged ends the write: the
    /// range then holds the new bytes up to that chunk and the old ones after it.
    [[nodiscard]] MemoryTransfer writeMemory(std::uint16_t address, std::span<const std::uint8_t> source);

    /// The 16-bit button bitmap, 0 when not acknowledged.
    [[nodiscard]] std::uint16_t pollButtonState() { return pollButtons().value_or(0); }
    /// The 16-bit button bitmap; nothing when the mouse did not acknowledge the poll (it may be gone).
    [[nodiscard]] std::optional<std::uint16_t> pollButtons();

    /// Enter configuration and identify the chip.
    [[nodiscard]] Identity identifyChip();

    /// Reload and leave; their acknowledgement means nothing to the editor, so it is not asked for.
    void reload() { (void)sendCommand(Command::Reload); }
    void leave() { (void)sendCommand(Command::Leave); }

    /// The shared frame after the last exchange.
    [[nodiscard]] const CommandFrame& frame() const { return frame_; }

private:
    /// One exchange; returns the last status seen (0xCC on success).
    std::uint8_t exchange(const ExchangeTiming& timing, const std::function<void(CommandFrame&)>& build);
    void processEvents() {
        if (hooks_.processEvents) hooks_.processEvents();
    }
    void beforeChunk(const ChunkProgress& progress) {
        if (hooks_.beforeChunk) hooks_.beforeChunk(progress);
    }
    [[nodiscard]] bool stopBefore(const ChunkProgress& progress) const { return stop_ && stop_(progress); }

    MouseLink& link_;
    Sleeper& sleeper_;
    ProtocolHooks hooks_;
    StopCheck stop_;
    CommandFrame frame_{};
};

}  // namespace kqm::device
