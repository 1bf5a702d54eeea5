#pragma once
// A mouse made of data: the mouse's side of the command protocol over a 2048-byte memory, with knobs
// that make it misbehave the ways a real one can, and a log of every report. It never touches hardware;
// the tests, the command-line tool's --virtual option and the demo build of the editor use it.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "device/ButtonStateQueue.h"

namespace kqm::device {

struct VirtualMouseFaults {
    int unfinishedGets = 0;                  ///< every reply shows status 0 for this many gets before the real one
    int refuseNext = 0;                      ///< the next n commands are answered with `refusalStatus`, and not done
    std::optional<std::uint8_t> refuseOnly;  ///< refuse only this command code
    std::uint8_t refusalStatus = 0xEE;       ///< any value but 0 and 0xCC; a garbled acknowledgement
    std::uint8_t marker = 0xAA;              ///< identity reply byte 1
    std::uint8_t chipModel = 0xFD;           ///< identity reply byte 3 (0xFD = the writable chip)
    bool eepromFlag = true;                  ///< identity reply byte 2, bit 2
    int loseWrites = 0;                      ///< the next n write chunks are acknowledged but not stored; -1 = all
    int unplugAfterFrames = -1;              ///< unplugged once this many reports were exchanged; -1 = never
    int failGets = 0;                        ///< the next n get-feature calls fail at the system level
    int shortGets = 0;                       ///< the next n get-feature calls return only 6 bytes
    /// The faults above (but unplugAfterFrames) wait until the mouse has taken this many requests of this
    /// command code, e.g. {0x05, 50}: from the 50th read chunk on. Unset: they act at once.
    std::optional<std::pair<std::uint8_t, int>> armAt;
    bool unplugWhenArmed = false;   ///< unplugged the moment the faults are armed
    bool stallWhenArmed = false;    ///< from then on every get shows "not finished yet"
    std::uint16_t buttonState = 0;  ///< the button bitmap of identity replies when none is queued
};

struct LoggedFrame {
    enum class Kind { Set, Get } kind;
    std::array<std::uint8_t, 8> bytes;
    bool ok;
};

class VirtualMouse {
public:
    static constexpr std::size_t kMemorySize = 2048;

    VirtualMouse() { memory_.fill(0xFF); }
    explicit VirtualMouse(std::span<const std::uint8_t, kMemorySize> memory);

    [[nodiscard]] bool setFeature(std::span<const std::uint8_t> report);
    /// The reply to the last set report: 8 bytes, fewer for a short reply, -1 when the get fails.
    [[nodiscard]] int getFeature(std::span<std::uint8_t> report);

    [[nodiscard]] std::array<std::uint8_t, kMemorySize>& memory() { return memory_; }
    [[nodiscard]] const std::array<std::uint8_t, kMemorySize>& memory() const { return memory_; }
    [[nodiscard]] VirtualMouseFaults& faults() { return faults_; }
    [[nodiscard]] const std::vector<LoggedFrame>& log() const { return log_; }
    void clearLog() { log_.clear(); }
    /// Frames sent with set-feature, in order.
    [[nodiscard]] std::vector<std::array<std::uint8_t, 8>> sentFrames() const;

    /// Button bitmaps for the next identity replies, one each, before `faults().buttonState` again: presses
    /// played to a key test. May be called while another thread talks to the mouse.
    void queueButtonStates(std::initializer_list<std::uint16_t> states) { buttonStates_.push(states); }
    /// Queued bitmaps no reply has carried yet.
    [[nodiscard]] std::size_t queuedButtonStates() const { return buttonStates_.size(); }

    [[nodiscard]] bool unplugged() const { return unplugged_; }
    void unplug() { unplugged_ = true; }
    void plugIn() { unplugged_ = false; }
    [[nodiscard]] bool inConfiguration() const { return inConfiguration_; }
    [[nodiscard]] int reloads() const { return reloads_; }

private:
    void perform(std::array<std::uint8_t, 8>& reply);
    void countFrame();
    [[nodiscard]] bool armed() const;

    std::array<std::uint8_t, kMemorySize> memory_{};
    VirtualMouseFaults faults_;
    std::vector<LoggedFrame> log_;
    std::array<std::uint8_t, 8> reply_{};
    int pendingUnfinished_ = 0;
    bool unplugged_ = false;
    bool inConfiguration_ = false;
    int reloads_ = 0;
    int frames_ = 0;
    std::array<int, 256> requests_{};  ///< requests taken, by command code
    std::size_t pointer_ = 0;          ///< next address of the transfer set up last
    std::size_t remaining_ = 0;        ///< bytes left in it
    ButtonStateQueue buttonStates_;
};

}  // namespace kqm::device
