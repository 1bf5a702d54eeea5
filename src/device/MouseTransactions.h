#pragma once
// The standard transactions with the mouse, each entering and leaving configuration mode within one
// call: accept or refuse the mouse, read its whole memory, write ranges, write the whole image and
// verify its first 256 bytes.

#include <cstdint>
#include <span>
#include <vector>

#include "device/CommandProtocol.h"
#include "device/StoredIds.h"

namespace kqm::device {

inline constexpr std::size_t kMemorySize = 2048;
inline constexpr std::size_t kVerifiedSize = 256;
inline constexpr std::uint16_t kStoredIdsAddress = 0x036;

enum class [[nodiscard]] DevInfoOutcome{
    Abandoned,    ///< no device, or enter/identify not acknowledged, or a wrong marker: nothing to say
    ChipRefused,  ///< not a writable memory of the expected chip; the handle was released
    IdsRefused,   ///< the stored ids are neither the expected nor the reserve pair; the handle stays open
    Accepted,     ///< the mouse may be read
};

struct DevInfo {
    DevInfoOutcome outcome = DevInfoOutcome::Abandoned;
    Identity identity;
    StoredIds storedIds;  ///< valid from IdsRefused on
};

enum class [[nodiscard]] WriteOutcome{
    NoDevice,
    Abandoned,     ///< enter/identify not acknowledged or a wrong marker; nothing written
    NotWritable,   ///< write-enable flag clear or another chip: nothing written, reload and leave sent
    SetupRefused,  ///< the mouse refused a write setup
    Written,       ///< written (not verified)
    Verified,      ///< written and the first 256 bytes read back equal, perhaps after one rewrite
    VerifyFailed,  ///< still different after the rewrite
    Unverified,    ///< written, but the mouse did not answer the identity for the check
};

[[nodiscard]] constexpr bool succeeded(WriteOutcome outcome) {
    return outcome == WriteOutcome::Written || outcome == WriteOutcome::Verified;
}

enum class [[nodiscard]] VerifyOutcome{NotChecked, Equal, EqualAfterRewrite, Different};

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

    /// Reads the whole memory (chunks that fail read as 0xFF), then reload and leave.
    [[nodiscard]] bool readAll(std::span<std::uint8_t, kMemorySize> image);

    /// The standard write transaction of one or more ranges, without verification.
    [[nodiscard]] WriteOutcome writeRanges(const std::vector<MemoryRange>& ranges);
    [[nodiscard]] WriteOutcome writeRange(std::uint16_t address, std::span<const std::uint8_t> bytes) {
        return writeRanges({{address, bytes}});
    }

    /// Writes the whole image, then verifies its first 256 bytes (one rewrite when they differ).
    [[nodiscard]] WriteOutcome writeImage(std::span<const std::uint8_t, kMemorySize> image);

    /// Reads back the first 256 bytes and compares them with `expected`; on a difference rewrites them
    /// once and compares again.
    [[nodiscard]] VerifyOutcome repeatedWriteEEPROM(std::span<const std::uint8_t, kVerifiedSize> expected);

    [[nodiscard]] CommandProtocol& protocol() { return protocol_; }

private:
    void reloadAndLeave() {
        protocol_.reload();
        protocol_.leave();
    }
    CommandProtocol& protocol_;
};

}  // namespace kqm::device
