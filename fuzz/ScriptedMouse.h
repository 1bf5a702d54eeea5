#pragma once
// A mouse whose answers come from the fuzz input. Behind it sits an honest virtual mouse; every get of a
// feature report takes one step of the script, which lets the honest answer through, replaces it, cuts
// it short, garbles it, or fails the call (and perhaps the next set). When the script runs out the mouse
// answers honestly, so a short input still reaches the end of a transfer.
//
// It also keeps what the editor was really told: every exchange that was acknowledged (an 8-byte reply
// with status 0xCC) and the data bytes of the acknowledged read chunks, for the targets' checks.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "device/CommandProtocol.h"
#include "device/DeviceIds.h"
#include "device/HidTransport.h"
#include "device/VirtualMouse.h"

namespace kqm::fuzz {

/// The bytes of the fuzz input, taken from the front.
class Script {
public:
    Script(const std::uint8_t* data, std::size_t size) : bytes_(data, size) {}
    [[nodiscard]] bool empty() const { return at_ >= bytes_.size(); }
    /// The next byte, `otherwise` when none is left.
    std::uint8_t next(std::uint8_t otherwise = 0) { return empty() ? otherwise : bytes_[at_++]; }
    /// The bytes not taken yet; taking them all.
    std::span<const std::uint8_t> rest() {
        const auto out = bytes_.subspan(std::min(at_, bytes_.size()));
        at_ = bytes_.size();
        return out;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

/// One exchange as the mouse saw it: the frame that went out and whether it was acknowledged.
struct SeenExchange {
    std::array<std::uint8_t, 8> request{};
    bool acknowledged = false;
    std::array<std::uint8_t, 6> data{};  ///< reply bytes 1..6 of the acknowledging reply
    [[nodiscard]] std::uint8_t command() const { return request[1]; }
    [[nodiscard]] std::uint16_t address() const { return static_cast<std::uint16_t>(request[2] | (request[3] << 8)); }
    [[nodiscard]] std::uint16_t length() const { return static_cast<std::uint16_t>(request[4] | (request[5] << 8)); }
};

class ScriptedMouse {
public:
    ScriptedMouse(Script& script, std::span<const std::uint8_t, device::VirtualMouse::kMemorySize> memory)
        : script_(script), honest_(memory) {}

    bool setFeature(std::span<const std::uint8_t> report) {
        ++sets_;
        if (failNextSet_) {
            failNextSet_ = false;
            return false;
        }
        if (!honest_.setFeature(report)) return false;
        SeenExchange seen;
        std::copy_n(report.begin(), std::min(report.size(), seen.request.size()), seen.request.begin());
        exchanges_.push_back(seen);
        return true;
    }

    int getFeature(std::span<std::uint8_t> report) {
        ++gets_;
        const int got = answer(report);
        if (got == static_cast<int>(report.size()) && report.size() == 8 && report[7] == device::kStatusAck &&
            !exchanges_.empty() && !exchanges_.back().acknowledged) {
            exchanges_.back().acknowledged = true;
            std::copy_n(report.begin() + 1, 6, exchanges_.back().data.begin());
        }
        return got;
    }

    [[nodiscard]] const std::vector<SeenExchange>& exchanges() const { return exchanges_; }
    [[nodiscard]] long sets() const { return sets_; }
    [[nodiscard]] long gets() const { return gets_; }
    [[nodiscard]] device::VirtualMouse& honest() { return honest_; }

private:
    /// One step of the script: kind in the low three bits, an argument in the others.
    int answer(std::span<std::uint8_t> report) {
        if (honestRun_ > 0) {
            --honestRun_;
            return honest_.getFeature(report);
        }
        if (script_.empty()) return honest_.getFeature(report);
        const std::uint8_t step = script_.next();
        const int argument = step >> 3;
        switch (step & 0x07) {
            case 0:  // the honest answer
                return honest_.getFeature(report);
            case 1:  // the honest answer for this get and 8 x argument more
                honestRun_ = 8 * argument;
                return honest_.getFeature(report);
            case 2:  // the call fails
                return -1;
            case 3: {  // a short reply of argument % 8 bytes
                const int got = honest_.getFeature(report);
                return got < 0 ? got : std::min(got, argument % 8);
            }
            case 4: {  // eight bytes of the input
                for (auto& byte : report) byte = script_.next();
                return static_cast<int>(report.size());
            }
            case 5: {  // the honest answer with another status byte
                const int got = honest_.getFeature(report);
                if (got == 8) report[7] = script_.next();
                return got;
            }
            case 6: {  // the honest answer with one of the bytes 1..7 garbled
                const int got = honest_.getFeature(report);
                if (got == 8) report[1 + argument % 7] ^= script_.next(0xFF);
                return got;
            }
            default:  // the call fails, and so does the next set
                failNextSet_ = true;
                return -1;
        }
    }

    Script& script_;
    device::VirtualMouse honest_;
    std::vector<SeenExchange> exchanges_;
    int honestRun_ = 0;
    bool failNextSet_ = false;
    long sets_ = 0;
    long gets_ = 0;
};

/// One configuration interface, the mouse's, behind which the scripted mouse answers.
class ScriptedTransport final : public device::HidTransport {
public:
    explicit ScriptedTransport(ScriptedMouse& mouse) : mouse_(mouse) {}

    std::vector<device::HidInterfaceInfo> enumerate() override {
        const auto& ids = device::kMouseIds;
        return {{"scripted", ids.vendorId, ids.productId, ids.version, ids.featureReportLength, 1, "scripted mouse"}};
    }

    std::unique_ptr<device::HidHandle> open(const std::string& path) override {
        if (path != "scripted") return nullptr;
        return std::make_unique<Handle>(mouse_);
    }

private:
    class Handle final : public device::HidHandle {
    public:
        explicit Handle(ScriptedMouse& mouse) : mouse_(mouse) {}
        bool setFeature(std::span<const std::uint8_t> report) override { return mouse_.setFeature(report); }
        int getFeature(std::span<std::uint8_t> report) override { return mouse_.getFeature(report); }

    private:
        ScriptedMouse& mouse_;
    };

    ScriptedMouse& mouse_;
};

/// The data bytes the acknowledged read chunks delivered after the last acknowledged read setup of
/// `length` bytes at `address`, in order, and whether that setup was acknowledged at all.
struct ReadCapture {
    bool setupAcknowledged = false;
    std::size_t chunksAcknowledged = 0;  ///< up to the first chunk that was not
    std::vector<std::uint8_t> bytes;
};

[[nodiscard]] inline ReadCapture lastRead(const std::vector<SeenExchange>& exchanges, std::uint16_t address,
                                          std::uint16_t length) {
    const auto setup = std::find_if(exchanges.rbegin(), exchanges.rend(), [&](const SeenExchange& e) {
        return e.command() == static_cast<std::uint8_t>(device::Command::ReadSetup) && e.acknowledged &&
               e.address() == address && e.length() == length;
    });
    ReadCapture capture;
    if (setup == exchanges.rend()) return capture;
    capture.setupAcknowledged = true;
    // The exchanges after the setup, up to the next command that is not a read chunk. A chunk that was
    // not acknowledged ends the read: its retries are further exchanges of the same chunk.
    for (auto e = setup.base(); e != exchanges.end(); ++e) {
        if (e->command() != static_cast<std::uint8_t>(device::Command::ReadChunk)) break;
        if (!e->acknowledged) continue;
        ++capture.chunksAcknowledged;
        capture.bytes.insert(capture.bytes.end(), e->data.begin(), e->data.end());
    }
    return capture;
}

/// The most exchanges one standard transaction needs: a whole read or write is 342 chunks and a few
/// commands. Each exchange sends at most 5 sets and makes at most 25 gets.
inline constexpr long kMostExchangesPerTransaction = 350;

/// Nothing retried without end: the sets and gets of `transactions` transactions stay within their bounds.
[[nodiscard]] inline bool bounded(const ScriptedMouse& mouse, long transactions) {
    const long exchanges = transactions * kMostExchangesPerTransaction;
    return mouse.sets() <= 5 * exchanges && mouse.gets() <= 25 * exchanges;
}

}  // namespace kqm::fuzz
