#pragma once
// The standard transactions with the mouse, each entering and leaving configuration mode within one
// call: accept or refuse the mouse, read its whole memory, write ranges, write the whole image and
// verify its first 256 bytes.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "device/CommandProtocol.h"
#include "device/StoredIds.h"

namespace kqm::device {

inline constexpr std::size_t kMemorySize = 2048;
inline constexpr std::size_t kVerifiedSize = 256;
inline constexpr std::uint16_t kStoredIdsAddress = 0x036;

enum class DevInfoOutcome : std::uint8_t {
    Abandoned,    ///< no device, or enter/identify not acknowledged, or a wrong marker: nothing to say
    ChipRefused,  ///< not a writable memory of the expected chip; the handle was released
    IdsRefused,   ///< the stored ids are neither the expected nor the reserve pair; the handle stays open
    ReadFailed,   ///< identified, but its stored ids did not arrive: neither accepted nor refused
    Accepted,     ///< the mouse may be read
};

struct DevInfo {
    DevInfoOutcome outcome = DevInfoOutcome::Abandoned;
    Identity identity;
    StoredIds storedIds;  ///< valid from IdsRefused on
};

enum class WriteOutcome : std::uint8_t {
    NoDevice,      ///< no mouse open: nothing written
    Abandoned,     ///< enter/identify not acknowledged or a wrong marker: nothing written
    NotWritable,   ///< write-enable flag clear or another chip: nothing written, reload and leave sent
    SetupRefused,  ///< the mouse refused the first write setup: nothing written
    Interrupted,   ///< only part of the bytes went in: the mouse may hold a mix of old and new
    Written,       ///< every chunk was acknowledged (no read-back asked for)
    Verified,      ///< written, and the first 256 bytes read back equal, perhaps after one rewrite
    VerifyFailed,  ///< written, but the first 256 bytes still differ after the rewrite
    Unverified,    ///< written, but the check could not read the bytes back
};

/// Nothing in the mouse changed.
[[nodiscard]] constexpr bool nothingWritten(WriteOutcome outcome) {
    return outcome == WriteOutcome::NoDevice || outcome == WriteOutcome::Abandoned ||
           outcome == WriteOutcome::NotWritable || outcome == WriteOutcome::SetupRefused;
}

/// Offsets (inclusive) of the first and last byte that differ.
struct ByteRange {
    std::size_t first = 0;
    std::size_t last = 0;
};

struct [[nodiscard]] WriteReport {
    WriteOutcome outcome = WriteOutcome::NoDevice;
    std::size_t bytesWritten = 0;      ///< bytes acknowledged (all of them when written)
    std::optional<ByteRange> differs;  ///< VerifyFailed: where the read-back still differs
    bool rewritten = false;            ///< the check wrote the first 256 bytes a second time
    [[nodiscard]] bool succeeded() const {
        return outcome == WriteOutcome::Written || outcome == WriteOutcome::Verified;
    }
};

enum class VerifyOutcome : std::uint8_t {
    NotChecked,         ///< the mouse did not identify as writable: nothing read back
    ReadBackFailed,     ///< a read-back did not complete
    Equal,              ///< equal at the first read-back
    EqualAfterRewrite,  ///< different, rewritten once, then equal
    Different,          ///< still different after the rewrite
};

struct [[nodiscard]] VerifyResult {
    VerifyOutcome outcome = VerifyOutcome::NotChecked;
    std::optional<ByteRange> differs;  ///< Different: the range of the second comparison
    bool rewritten = false;            ///< the rewrite sent chunks (even if it did not complete)
};

struct MemoryRange {
    std::uint16_t address;
    std::span<const std::uint8_t> bytes;
};

class MouseTransactions {
public:
    explicit MouseTransactions(CommandProtocol& protocol) : protocol_(protocol) {}

    /// Identifies the mouse and checks the id bytes it holds. On ChipRefused the link is released; on
    /// IdsRefused reload and leave were sent. On Accepted the caller reads the mouse with readAll.
    [[nodiscard]] DevInfo readDevInfo(StoredIds expected, StoredIds reserve);

    /// Reads the whole memory, then reload and leave. True only when every chunk arrived; otherwise the
    /// image must not be used.
    [[nodiscard]] bool readAll(std::span<std::uint8_t, kMemorySize> image);

    /// The standard write transaction of one or more ranges, without verification. A range that does not
    /// go in whole ends the writing; the report says how many bytes went in.
    [[nodiscard]] WriteReport writeRanges(const std::vector<MemoryRange>& ranges);
    [[nodiscard]] WriteReport writeRange(std::uint16_t address, std::span<const std::uint8_t> bytes) {
        return writeRanges({{address, bytes}});
    }

    /// Writes the whole image, then always checks its first 256 bytes (one rewrite when they differ),
    /// and says what the mouse holds now.
    [[nodiscard]] WriteReport writeImage(std::span<const std::uint8_t, kMemorySize> image);

    /// A read transaction of the whole memory compared with `expected` (no rewrite): for a tool that
    /// checks everything it wrote, not only the first 256 bytes.
    [[nodiscard]] VerifyResult readBack(std::span<const std::uint8_t, kMemorySize> expected);

    /// Reads back the first 256 bytes and compares them with `expected`; on a difference rewrites them
    /// once and compares again.
    [[nodiscard]] VerifyResult repeatedWriteEEPROM(std::span<const std::uint8_t, kVerifiedSize> expected);

    [[nodiscard]] CommandProtocol& protocol() { return protocol_; }

private:
    /// Enter and identify; when that fails past the first command, reload and leave are sent all the same.
    [[nodiscard]] Identity enter();
    /// Identifies the mouse for a check: true when its memory may be read now; a mouse that answered but
    /// is not writable has been sent reload and leave.
    [[nodiscard]] bool identifyForCheck();
    void reloadAndLeave() {
        protocol_.reload();
        protocol_.leave();
    }
    CommandProtocol& protocol_;
};

}  // namespace kqm::device
