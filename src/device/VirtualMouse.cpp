/*
 * Plays the mouse's side of the 8-byte command protocol. setFeature logs each request and, if it
 * is valid, stores it as the pending reply. Before the faults are armed it always performs the
 * request. Once they are armed it may unplug, refuse the request or perform it. getFeature hands
 * back that reply, possibly altered by armed faults. Memory transfers are set up by commands 4 and
 * 6 and then run in 6-byte chunks by 5 (read) and 7 (write) through pointer_ and remaining_.
 */
#include "device/VirtualMouse.h"

#include <algorithm>

namespace kqm::device {

namespace {
constexpr std::uint8_t kAck = 0xCC;
constexpr std::uint8_t kReportId = 0x04;

// Copies at most 8 bytes and zero-fills the rest, so reports of any length log as one fixed-size
// frame.
std::array<std::uint8_t, 8> toFrame(std::span<const std::uint8_t> bytes) {
    std::array<std::uint8_t, 8> frame{};
    std::copy_n(bytes.begin(), std::min<std::size_t>(bytes.size(), frame.size()), frame.begin());
    return frame;
}
}  // namespace

VirtualMouse::VirtualMouse(std::span<const std::uint8_t, kMemorySize> memory) {
    std::copy(memory.begin(), memory.end(), memory_.begin());
}

std::vector<std::array<std::uint8_t, 8>> VirtualMouse::sentFrames() const {
    std::vector<std::array<std::uint8_t, 8>> out;
    for (const auto& f : log_) {
        if (f.kind == LoggedFrame::Kind::Set) out.push_back(f.bytes);
    }
    return out;
}

// Faults act at once when armAt is unset; otherwise they act once that command's request count
// reaches the threshold. Since setFeature counts before asking, {0x05, 50} arms on the 50th read
// request itself.
bool VirtualMouse::armed() const { return !faults_.armAt || requests_[faults_.armAt->first] >= faults_.armAt->second; }

void VirtualMouse::countFrame() {
    ++frames_;
    // A negative limit never unplugs; with a limit of 3 the third counted frame still succeeds and
    // only later reports fail.
    if (faults_.unplugAfterFrames >= 0 && frames_ >= faults_.unplugAfterFrames) unplugged_ = true;
}

bool VirtualMouse::setFeature(std::span<const std::uint8_t> report) {
    const bool ok = !unplugged_ && report.size() == 8 && report[0] == kReportId;
    // Rejected sends are logged too, with ok false, so tests see every attempt.
    log_.push_back({LoggedFrame::Kind::Set, toFrame(report), ok});
    if (!ok) return false;
    countFrame();
    reply_ = toFrame(report);
    const std::uint8_t command = reply_[1];
    ++requests_[command];
    if (!armed()) {
        perform(reply_);
        return true;
    }
    if (faults_.unplugWhenArmed) {
        unplugged_ = true;
        return true;  // the request went out; no answer will come
    }
    // Every armed request restarts the countdown, so each of its replies shows status 0 for that
    // many gets.
    pendingUnfinished_ = faults_.unfinishedGets;
    if (faults_.refuseNext > 0 && (!faults_.refuseOnly || *faults_.refuseOnly == command)) {
        --faults_.refuseNext;
        // A refused command is not performed: the echoed request keeps its bytes and only the
        // status byte is replaced.
        reply_[7] = faults_.refusalStatus;
        return true;
    }
    perform(reply_);
    return true;
}

int VirtualMouse::getFeature(std::span<std::uint8_t> report) {
    bool ok = !unplugged_ && report.size() == 8 && report[0] == kReportId;
    // failGets only consumes a count from a get that would otherwise have succeeded.
    const bool faulty = armed();
    if (ok && faulty && faults_.failGets > 0) {
        --faults_.failGets;
        ok = false;
    }
    std::size_t given = report.size();
    if (ok) {
        countFrame();
        auto answer = reply_;
        if (pendingUnfinished_ > 0) {
            --pendingUnfinished_;
            answer[7] = 0x00;
        }
        if (faulty && faults_.stallWhenArmed) answer[7] = 0x00;
        if (faulty && faults_.shortGets > 0) {
            --faults_.shortGets;
            given = 6;
        }
        // A short get copies only the first 6 bytes, so the status byte in the caller's buffer is
        // left as it was.
        std::copy_n(answer.begin(), given, report.begin());
    }
    log_.push_back({LoggedFrame::Kind::Get, toFrame(report), ok});
    return ok ? static_cast<int>(given) : -1;
}

void VirtualMouse::perform(std::array<std::uint8_t, 8>& reply) {
    const std::uint8_t command = reply[1];
    // Address and length are little-endian: bytes 0x10, 0x02 give 0x210 = 528.
    const std::size_t address = reply[2] | (reply[3] << 8);
    const std::size_t length = reply[4] | (reply[5] << 8);
    std::uint8_t status = kAck;
    switch (command) {
        case 0x01: inConfiguration_ = true; break;
        case 0x02: inConfiguration_ = false; break;
        case 0x03: {
            const std::uint16_t buttons = buttonStates_.take().value_or(faults_.buttonState);
            reply[1] = faults_.marker;
            reply[2] = faults_.eepromFlag ? 0x04 : 0x00;
            reply[3] = faults_.chipModel;
            reply[4] = 0x00;
            reply[5] = static_cast<std::uint8_t>(buttons & 0xFF);
            reply[6] = static_cast<std::uint8_t>(buttons >> 8);
            break;
        }
        case 0x04:
        case 0x06:
            // A range ending past the 2048 bytes is refused whole, e.g. address 2044 with length
            // 8. pointer_ keeps its old value and remaining_ drops to 0.
            if (address + length > kMemorySize) {
                status = 0xEE;  // out of range: refused
                remaining_ = 0;
            } else {
                pointer_ = address;
                remaining_ = length;
            }
            break;
        case 0x05:
            for (std::size_t i = 0; i < 6; ++i) {
                // Bytes past the end of memory read as 0xFF, and the pointer always advances by 6,
                // whatever length was set up.
                reply[1 + i] = pointer_ + i < kMemorySize ? memory_[pointer_ + i] : 0xFF;
            }
            pointer_ += 6;
            remaining_ = remaining_ > 6 ? remaining_ - 6 : 0;
            break;
        case 0x07: {
            // A chunk stores at most what the transfer has left: the second chunk of a 10-byte
            // write stores 4 bytes. A loseWrites of -1 never counts down, so every armed write is
            // lost.
            const std::size_t n = std::min<std::size_t>(6, remaining_);
            const bool lose = armed() && faults_.loseWrites != 0;
            if (lose && faults_.loseWrites > 0) --faults_.loseWrites;
            if (!lose) std::copy_n(reply.begin() + 2, n, memory_.begin() + static_cast<std::ptrdiff_t>(pointer_));
            pointer_ += n;
            remaining_ -= n;
            break;
        }
        case 0x08: ++reloads_; break;
        default: status = 0xEE; break;
    }
    reply[7] = status;
}

}  // namespace kqm::device
